/*
 * Tells pictures from videos among the media library's items.
 */
#pragma once

namespace kestu::content {

enum class ContentType { Image, Video };

}  // namespace kestu::content
