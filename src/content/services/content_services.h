/*
 * Declares four services that share the plain repository calls of ResourceService and differ in
 * what they add. Scenes and triggers derive from CachingService, so their own changes also edit
 * the cached list; content and campaigns ask the repository each time. The default constructors
 * pick the REST repositories, while the inherited ones take the repository they are given.
 */
#pragma once

#include "content/services/resource_service.h"

namespace kestu::content {

/// Also reports each scene that was created, edited or deleted to analytics.
class SceneService final : public CachingService<ISceneService, ISceneRepository> {
public:
    using CachingService::CachingService;
    SceneService();

    Task<std::shared_ptr<Scene>> Add(std::shared_ptr<Scene> scene, std::stop_token token) override;
    Task<std::shared_ptr<Scene>> GetByTriggerId(std::string id) override;
    Task<List<Scene>> GetByCampaignId(std::string id) override;
    Task<std::shared_ptr<Scene>> Update(std::shared_ptr<Scene> scene) override;
    Task<bool> Remove(std::shared_ptr<Scene> scene) override;
};

// Its Update and Remove replace the plain ones of the base, which would leave the cached list out
// of date.
class TriggerService final : public CachingService<ITriggerService, ITriggerRepository> {
public:
    using CachingService::CachingService;
    TriggerService();

    Task<std::shared_ptr<Trigger>> Add(std::shared_ptr<Texture> texture, std::stop_token token) override;
    Task<List<Trigger>> GetDuplicates(std::shared_ptr<Trigger> trigger) override;
    Task<std::shared_ptr<Trigger>> Update(std::shared_ptr<Trigger> trigger) override;
    Task<bool> Remove(std::shared_ptr<Trigger> trigger) override;
};

// Update and Remove come unchanged from ResourceService, as there is no cached list to edit.
class ContentService final : public ResourceService<IContentService, IContentRepository> {
public:
    using ResourceService::GetAll;
    using ResourceService::ResourceService;
    ContentService();

    // Not part of IContentService: AddImage and AddVideo both end here once they have the bytes.
    Task<std::shared_ptr<Content>> Add(std::string fileName, std::string fileData, std::string mimeType,
                                       std::string base64Thumbnail, std::stop_token token);
    Task<std::shared_ptr<Content>> AddImage(std::shared_ptr<Texture> texture, bool preserveAlpha,
                                            std::string base64Thumbnail, std::stop_token token) override;
    Task<std::shared_ptr<Content>> AddVideo(std::filesystem::path filePath, std::string base64Thumbnail,
                                            std::stop_token token) override;
    // Declaring this overload hides the inherited paged one, which the using-declaration above
    // brings back.
    Task<List<Content>> GetAll() override;
    Task<List<Content>> GetBySceneId(std::string id) override;
    Task<List<Content>> GetByType(ContentType contentType) override;
};

class CampaignService final : public ResourceService<ICampaignService, ICampaignRepository> {
public:
    using ResourceService::GetAll;
    using ResourceService::ResourceService;
    CampaignService();

    Task<std::shared_ptr<Campaign>> Add(std::shared_ptr<Campaign> campaign, std::stop_token token) override;
    Task<List<Campaign>> GetAll() override;
};

}  // namespace kestu::content
