#include "app/registration.h"
#include "content/color_palette.h"
#include "web/analytics/analytics_mananger.h"
#include "web/downloads/download_manager.h"

namespace kestu::app {

void RegisterWebAndContentTypes(TypeRegistry& types) {
    types.Add<web::AnalyticsMananger, web::DownloadManager, content::ColorPalette>();
}

}  // namespace kestu::app
