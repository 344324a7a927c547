/*
 * Registers the web services and the colour palette in one call, with qualified names because they
 * come from two namespaces.
 */
#include "app/registration.h"
#include "content/color_palette.h"
#include "web/analytics/analytics_mananger.h"
#include "web/downloads/download_manager.h"
#include "web/downloads/file_service.h"
#include "web/facade/kestu_web_service.h"

namespace kestu::app {

void RegisterWebAndContentTypes(TypeRegistry& types) {
    types.Add<web::AnalyticsMananger, web::DownloadManager, web::FileService, web::KestuWebService,
              content::ColorPalette>();
}

}  // namespace kestu::app
