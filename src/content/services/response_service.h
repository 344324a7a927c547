/*
 * Declares the service that looks up the scenes of current and legacy triggers and builds previews
 * from them.
 */
#pragma once

#include "content/repositories/repositories.h"
#include "content/services/services.h"

namespace kestu::content {

class ResponseService final : public Object, public IResponseService {
public:
    ResponseService();

    Task<std::shared_ptr<Scene>> GetResponse(std::string triggerId) override;
    Task<std::shared_ptr<Scene>> GetLegacyResponse(std::string triggerId, std::string targetId) override;
    Task<ResponsePreview> GetPreview(std::string triggerId) override;
    Task<std::vector<ResponsePreview>> GetPreviews(List<HistoryEntry> entries) override;

private:
    // The constructor fills all three repositories and nothing replaces them, so the methods use
    // them without a null test.
    std::unique_ptr<IResponseRepository> _repository;
    std::unique_ptr<ISceneRepository> _sceneRepository;
    std::unique_ptr<ITriggerRepository> _triggerRepository;
};

}  // namespace kestu::content
