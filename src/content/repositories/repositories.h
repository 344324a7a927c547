/*
 * Declares the asynchronous interfaces through which the program reads and changes scenes,
 * triggers, contents and campaigns on the server. IRepository has the operations common to the
 * four, IPagableRepository adds a list by page query, and the interfaces below add what is
 * particular to one resource. IResponseRepository stands apart: it looks up the scene that answers
 * a trigger, in the current or the legacy form, and offers no editing.
 */
#pragma once

#include <stop_token>

#include "content/api/resources.h"
#include "engine/tasks/task.h"

namespace kestu::web {
// A forward declaration is enough, as the type appears here just by reference; callers that build
// a query include its header themselves.
struct PaginationParams;
}

// One request an operation, and nothing kept. After the dialog of a 401 or 404 a record or list is null; but where the
// list would have come as a page, the operation fails.

namespace kestu::content {

template <class T>
class IRepository {
public:
    using Record = T;

    // Virtual, so that an implementation can be destroyed through a pointer to its interface.
    virtual ~IRepository() = default;

    // Ids and records are taken by value, so an implementation written as a coroutine keeps its
    // own copies while it is suspended.
    virtual Task<std::shared_ptr<T>> GetById(std::string id) = 0;
    virtual Task<SharedList<T>> GetAll() = 0;
    virtual Task<SharedList<T>> GetMultiple(std::vector<std::string> ids) = 0;
    virtual Task<std::shared_ptr<T>> Update(std::shared_ptr<T> entity, std::stop_token token) = 0;
    virtual Task<bool> Remove(std::shared_ptr<T> entity) = 0;
};

template <class T>
class IPagableRepository : public IRepository<T> {
public:
    using IRepository<T>::GetAll;
    virtual Task<SharedList<T>> GetAll(const web::PaginationParams& query) = 0;
};

class ISceneRepository : public IPagableRepository<Scene> {
public:
    virtual Task<std::shared_ptr<Scene>> Add(std::shared_ptr<Scene> scene, std::stop_token token) = 0;
    virtual Task<SharedList<Scene>> GetByCampaignId(std::string campaignId) = 0;
    virtual Task<std::shared_ptr<Scene>> GetByTriggerId(std::string triggerId) = 0;
    /// The published scene, which needs no token.
    virtual Task<std::shared_ptr<Scene>> GetResponse(std::string triggerId) = 0;
};

class ITriggerRepository : public IPagableRepository<Trigger> {
public:
    virtual Task<std::shared_ptr<Trigger>> Upload(std::string fileName, std::string fileData,
                                                  std::string base64Thumbnail, std::stop_token token) = 0;
    virtual Task<SharedList<Trigger>> GetDuplicates(std::shared_ptr<Trigger> trigger) = 0;
};

class IContentRepository : public IPagableRepository<Content> {
public:
    /// Among the server's first page.
    virtual Task<SharedList<Content>> GetByType(ContentType contentType) = 0;
    virtual Task<std::shared_ptr<Content>> Upload(std::string fileName, std::string fileData, std::string mimeType,
                                                  std::string base64Thumbnail, std::stop_token token) = 0;
    virtual Task<bool> CanDelete(std::shared_ptr<Content> content) = 0;
    virtual Task<SharedList<Content>> GetBySceneId(std::string sceneId) = 0;
};

class ICampaignRepository : public IPagableRepository<Campaign> {
public:
    virtual Task<std::shared_ptr<Campaign>> Add(std::shared_ptr<Campaign> campaign, std::stop_token token) = 0;
};

// Declared but not defined here; whoever looks into a legacy response includes legacy_scene.h.
struct LegacyScene;

class IResponseRepository {
public:
    virtual ~IResponseRepository() = default;

    virtual Task<std::shared_ptr<Scene>> GetResponse(std::string triggerId) = 0;
    virtual Task<std::shared_ptr<LegacyScene>> GetLegacyResponse(std::string triggerId, std::string targetId) = 0;
};

}  // namespace kestu::content
