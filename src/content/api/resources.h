#pragma once

#include "content/api/content_type.h"
#include "content/api/scene_data.h"
#include "engine/base/date_time.h"

// The server's resources. An id that is empty travels as null; a `NullableText` is only carried there and back.

namespace kestu::content {

template <class T>
using List = std::vector<std::shared_ptr<T>>;

/// A list that is shared, as a cache is; or one that may be missing.
template <class T>
using SharedList = std::shared_ptr<List<T>>;

struct EntityBase {
    std::string Id;
    /// The owner.
    std::string UserId;
    DateTime DateCreated = kSmallestDate;
    DateTime DateModified = kSmallestDate;
};

enum class VuforiaProcessingStatus { Processing, Success, Failed };

/// An uploaded picture, and its target in the recognition service.
struct Trigger : EntityBase {
    std::string FileName;
    NullableText S3FilePath;
    /// The picture's address.
    std::string Path;
    NullableText Width;
    NullableText VuforiaTargetId;
    content::VuforiaProcessingStatus VuforiaProcessingStatus = content::VuforiaProcessingStatus::Processing;
    /// From 0 to 5.
    int VuforiaTrackingRating = 0;
    NullableText VuforiaMetadata;
    /// Set while it is Failed only because this other user's trigger, of a published scene, holds the same picture.
    std::string HeldByTriggerId;

    /// Its picture would show another user's published scene.
    bool IsHeldByAnother() const {
        return VuforiaProcessingStatus == content::VuforiaProcessingStatus::Failed && !HeldByTriggerId.empty();
    }
};

/// An item of the user's media library.
struct Content : EntityBase {
    ContentType Type = ContentType::Image;
    std::string FileName;
    NullableText S3FilePath;
    /// Addresses; the thumbnail's may be empty.
    std::string Path, ThumbnailPath;
    NullableText Ratio;
};

/// Links a scene to an item of the media library.
struct ContentId {
    std::string Id;
    /// False if the item was only uploaded for the scene.
    bool InWidget = false;
};

struct Scene : EntityBase {
    Scene() = default;
    Scene(std::string name, const Trigger& trigger) : Name(std::move(name)), TriggerId(trigger.Id) {}

    std::string Name = "New Scene";
    bool Published = false;
    std::string TriggerId;
    std::vector<ContentId> ContentIds;
    /// Null only if the server says so.
    std::shared_ptr<SceneData> Data = std::make_shared<SceneData>();
};

struct Campaign : EntityBase {
    std::string Name;
    std::vector<std::string> SceneIds;
};

/// An entry of the user's history or likes.
struct HistoryEntry : EntityBase {
    /// A trigger's id.
    std::string ResponseId;
};

struct SceneAndTrigger {
    std::shared_ptr<content::Scene> Scene;
    std::shared_ptr<Trigger> trigger;
};

/// What a list or the AR window shows of a response without opening it. Any of the three may be null.
struct ResponsePreview {
    std::shared_ptr<content::HistoryEntry> HistoryEntry;
    std::shared_ptr<content::Trigger> Trigger;
    std::shared_ptr<content::Scene> Scene;
};

}  // namespace kestu::content
