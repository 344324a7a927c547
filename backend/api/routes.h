#pragma once

#include "backend/api/web_api.h"

namespace kestu::backend {

class Recogniser;

/// Scenes, and the campaigns that group them.
void AddSceneRoutes(WebApi& api);
/// The one path that needs no token: the published scene of a trigger.
void AddResponseRoute(Router& router, const Store& store);
/// Triggers and the media library.
void AddUploadRoutes(WebApi& api, Recogniser& recogniser);
/// The profile, the history and the likes.
void AddProfileRoutes(WebApi& api);

}  // namespace kestu::backend
