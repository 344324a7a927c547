#include "app/registration.h"
#include "ar/movie/movie_player_window.h"
#include "ar/window/ar_window.h"

namespace kestu::app {

void RegisterArTypes(TypeRegistry& types) {
    using namespace ar;
    types.Add<ARWindow>();
    types.Add<MoviePlayerWindow>();
}

}  // namespace kestu::app
