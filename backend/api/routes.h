#pragma once

#include "backend/api/web_api.h"

namespace kestu::backend {

class Recogniser;

/// Scenes, and the campaigns that group them.
void AddSceneRoutes(WebApi& api, Recogniser& recogniser);
/// The one path that needs no token: the published scene of a trigger.
void AddResponseRoute(Router& router, const Store& store);
/// Triggers and the media library.
void AddUploadRoutes(WebApi& api, Recogniser& recogniser);
/// The record of a file that has been stored at that address.
Json NewUpload(const std::string& userId, std::string_view fileName, const std::string& url);
/// Makes that the record of a trigger, which the recogniser has yet to process.
void MakeTrigger(Json& upload, int width);
/// The profile, the history and the likes.
void AddProfileRoutes(WebApi& api);

}  // namespace kestu::backend
