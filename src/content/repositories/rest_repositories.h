/*
 * Declares the repositories that talk to the web API. RestRepository implements the common
 * operations once for any interface with a Record type, and four final classes derive from it,
 * each giving its path and the query key for its ids. ResponseRepository implements its interface
 * directly, since it has no record to edit. The coroutines among the members reach the client and
 * the path through this, so a repository must outlive the tasks it has started.
 */
#pragma once

#include "content/repositories/repositories.h"
#include "web/rest/rest_client.h"

namespace kestu::content {

/// What the four resources have in common on the web API.
template <class Interface>
class RestRepository : public Object, public Interface {
public:
    using T = Interface::Record;

    Task<std::shared_ptr<T>> GetById(std::string id) override;
    Task<SharedList<T>> GetAll() override;
    Task<SharedList<T>> GetAll(const web::PaginationParams& query) override;
    Task<SharedList<T>> GetMultiple(std::vector<std::string> ids) override;
    Task<std::shared_ptr<T>> Update(std::shared_ptr<T> entity, std::stop_token token) override;
    Task<bool> Remove(std::shared_ptr<T> entity) override;

protected:
    // Protected, so the class serves as a base alone. The first text begins the request paths, and
    // the second is the key that GetMultiple repeats for each id.
    RestRepository(std::string resource, std::string idsKey)
        : _resource(std::move(resource)), _idsKey(std::move(idsKey)) {}

    // Kept from the public because not every resource offers it: scenes and campaigns are added
    // with Post, triggers and contents are uploaded with PostFile.
    Task<std::shared_ptr<T>> Post(const std::shared_ptr<T>& entity, std::stop_token token);
    Task<std::shared_ptr<T>> PostFile(std::string fileName, std::string fileData, std::string mimeType,
                                      std::string base64Thumbnail, std::stop_token token);
    // Gives a page's entries, or a bare list for campaigns. It is chosen by the record type and
    // not by the path.
    Task<SharedList<T>> GetList(std::string path);

    // Protected and not private, because derived classes also send requests whose paths or results
    // the helpers above don't cover.
    web::RestClient _client;

private:
    std::string _resource;
    std::string _idsKey;
};

class SceneRepository final : public RestRepository<ISceneRepository> {
public:
    // With these two texts GetById asks for "Scene/" and the id, and GetMultiple for
    // "Scene?sceneIds=" and so on.
    SceneRepository() : RestRepository("Scene", "sceneIds") {}

    Task<std::shared_ptr<Scene>> Add(std::shared_ptr<Scene> scene, std::stop_token token) override;
    Task<SharedList<Scene>> GetByCampaignId(std::string campaignId) override;
    Task<std::shared_ptr<Scene>> GetByTriggerId(std::string triggerId) override;
    Task<std::shared_ptr<Scene>> GetResponse(std::string triggerId) override;
};

class TriggerRepository final : public RestRepository<ITriggerRepository> {
public:
    TriggerRepository() : RestRepository("Trigger", "triggerIds") {}

    Task<std::shared_ptr<Trigger>> Upload(std::string fileName, std::string fileData, std::string base64Thumbnail,
                                          std::stop_token token) override;
    Task<SharedList<Trigger>> GetDuplicates(std::shared_ptr<Trigger> trigger) override;
};

class ContentRepository final : public RestRepository<IContentRepository> {
public:
    ContentRepository() : RestRepository("Content", "contentIds") {}

    Task<SharedList<Content>> GetByType(ContentType contentType) override;
    Task<std::shared_ptr<Content>> Upload(std::string fileName, std::string fileData, std::string mimeType,
                                          std::string base64Thumbnail, std::stop_token token) override;
    Task<bool> CanDelete(std::shared_ptr<Content> content) override;
    Task<SharedList<Content>> GetBySceneId(std::string sceneId) override;
};

class CampaignRepository final : public RestRepository<ICampaignRepository> {
public:
    CampaignRepository() : RestRepository("Campaign", "campaignIds") {}

    Task<std::shared_ptr<Campaign>> Add(std::shared_ptr<Campaign> campaign, std::stop_token token) override;
};

// Has a client of its own, as it doesn't derive from RestRepository. Its GetResponse sends the
// same request as that of SceneRepository, for callers that need nothing else of the scenes.
class ResponseRepository final : public IResponseRepository {
public:
    Task<std::shared_ptr<Scene>> GetResponse(std::string triggerId) override;
    Task<std::shared_ptr<LegacyScene>> GetLegacyResponse(std::string triggerId, std::string targetId) override;

private:
    web::RestClient _client;
};

// The member bodies are in the source file, which instantiates these four. The declarations tell
// other files to link to those instead of instantiating the class themselves.
extern template class RestRepository<ISceneRepository>;
extern template class RestRepository<ITriggerRepository>;
extern template class RestRepository<IContentRepository>;
extern template class RestRepository<ICampaignRepository>;

}  // namespace kestu::content
