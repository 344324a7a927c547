/*
 * Creates the concrete services when the manager is created and files each under its interface.
 * The interface in the angle brackets is what GetService is later asked for, so code that uses a
 * service need not know its class.
 */
#include "account/location/location_service.h"
#include "account/profile/user_service.h"
#include "content/services/content_services.h"
#include "content/services/response_service.h"
#include "core/managers/service_manager.h"

namespace kestu::core {

void ServiceManager::OnCreate() {
    using namespace content;
    AddService<account::IUserService>(std::make_unique<account::UserService>());
    AddService<IResponseService>(std::make_unique<ResponseService>());
    AddService<ICampaignService>(std::make_unique<CampaignService>());
    AddService<ISceneService>(std::make_unique<SceneService>());
    AddService<ITriggerService>(std::make_unique<TriggerService>());
    AddService<IContentService>(std::make_unique<ContentService>());
    AddService<account::ILocationService>(std::make_unique<account::LocationService>());
}

void ServiceManager::ClearServiceCache() {
    // A service that is not there is skipped. The response, campaign, content and location
    // services are not touched by this.
    if (const auto scenes = GetService<content::ISceneService>()) scenes->ClearCache();
    if (const auto triggers = GetService<content::ITriggerService>()) triggers->ClearCache();
    if (const auto user = GetService<account::IUserService>()) user->ClearCache();
}

}  // namespace kestu::core
