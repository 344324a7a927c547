#pragma once

#include <filesystem>
#include <stop_token>

#include "content/api/resources.h"
#include "engine/tasks/task.h"

namespace kestu::inline engine {
class Texture;
}
namespace kestu::web {
struct PaginationParams;
}

// The user's resources on the web API, for `ServiceManager::GetService`. After the dialog of a 401 or 404 a record is
// null and a list operation fails. Every other failure reaches the caller. `Remove` says whether the server confirmed.

namespace kestu::content {

class ISceneService {
public:
    virtual ~ISceneService() = default;

    virtual Task<std::shared_ptr<Scene>> Add(std::shared_ptr<Scene> scene, std::stop_token token = {}) = 0;
    virtual Task<std::shared_ptr<Scene>> GetById(std::string id) = 0;
    virtual Task<std::shared_ptr<Scene>> GetByTriggerId(std::string id) = 0;
    /// The cached list itself, which later adds, updates and removes change. Never null.
    virtual Task<SharedList<Scene>> GetAll(bool useCache) = 0;
    virtual Task<List<Scene>> GetAll(const web::PaginationParams& query) = 0;
    virtual Task<List<Scene>> GetMultiple(std::vector<std::string> ids) = 0;
    virtual Task<List<Scene>> GetByCampaignId(std::string id) = 0;
    virtual Task<std::shared_ptr<Scene>> Update(std::shared_ptr<Scene> scene) = 0;
    virtual Task<bool> Remove(std::shared_ptr<Scene> scene) = 0;
    virtual void ClearCache() = 0;
};

class ITriggerService {
public:
    virtual ~ITriggerService() = default;

    virtual Task<std::shared_ptr<Trigger>> Add(std::shared_ptr<Texture> texture, std::stop_token token = {}) = 0;
    virtual Task<std::shared_ptr<Trigger>> GetById(std::string id) = 0;
    /// As for scenes; but `Update` and `Remove` find a cached trigger by identity, not by id.
    virtual Task<SharedList<Trigger>> GetAll(bool useCache) = 0;
    virtual Task<List<Trigger>> GetAll(const web::PaginationParams& query) = 0;
    virtual Task<List<Trigger>> GetMultiple(std::vector<std::string> ids) = 0;
    virtual Task<List<Trigger>> GetDuplicates(std::shared_ptr<Trigger> trigger) = 0;
    virtual Task<std::shared_ptr<Trigger>> Update(std::shared_ptr<Trigger> trigger) = 0;
    virtual Task<bool> Remove(std::shared_ptr<Trigger> trigger) = 0;
    virtual void ClearCache() = 0;
};

class IContentService {
public:
    virtual ~IContentService() = default;

    /// Without a thumbnail, one is made.
    virtual Task<std::shared_ptr<Content>> AddImage(std::shared_ptr<Texture> texture, bool preserveAlpha,
                                                    std::string base64Thumbnail, std::stop_token token = {}) = 0;
    virtual Task<std::shared_ptr<Content>> AddVideo(std::filesystem::path filePath, std::string base64Thumbnail,
                                                    std::stop_token token = {}) = 0;
    virtual Task<std::shared_ptr<Content>> GetById(std::string id) = 0;
    virtual Task<List<Content>> GetAll() = 0;
    virtual Task<List<Content>> GetAll(const web::PaginationParams& query) = 0;
    virtual Task<List<Content>> GetMultiple(std::vector<std::string> ids) = 0;
    virtual Task<List<Content>> GetBySceneId(std::string id) = 0;
    virtual Task<List<Content>> GetByType(ContentType contentType) = 0;
    virtual Task<std::shared_ptr<Content>> Update(std::shared_ptr<Content> content) = 0;
    virtual Task<bool> Remove(std::shared_ptr<Content> content) = 0;
};

class ICampaignService {
public:
    virtual ~ICampaignService() = default;

    virtual Task<std::shared_ptr<Campaign>> Add(std::shared_ptr<Campaign> campaign, std::stop_token token = {}) = 0;
    virtual Task<std::shared_ptr<Campaign>> GetById(std::string id) = 0;
    virtual Task<List<Campaign>> GetAll() = 0;
    virtual Task<List<Campaign>> GetAll(const web::PaginationParams& query) = 0;
    virtual Task<List<Campaign>> GetMultiple(std::vector<std::string> ids) = 0;
    virtual Task<std::shared_ptr<Campaign>> Update(std::shared_ptr<Campaign> campaign) = 0;
    virtual Task<bool> Remove(std::shared_ptr<Campaign> campaign) = 0;
};

/// The scenes that triggers show, whoever made them.
class IResponseService {
public:
    virtual ~IResponseService() = default;

    virtual Task<std::shared_ptr<Scene>> GetResponse(std::string triggerId) = 0;
    virtual Task<std::shared_ptr<Scene>> GetLegacyResponse(std::string triggerId, std::string targetId) = 0;
    virtual Task<ResponsePreview> GetPreview(std::string triggerId) = 0;
    /// In the entries' order, without those whose trigger or scene is gone.
    virtual Task<std::vector<ResponsePreview>> GetPreviews(List<HistoryEntry> entries) = 0;
};

}  // namespace kestu::content
