#include "app/registration.h"
#include "ar/window/ar_window.h"

namespace kestu::app {

void RegisterArTypes(TypeRegistry& types) {
    using namespace ar;
    types.Add<ARWindow>();
}

}  // namespace kestu::app
