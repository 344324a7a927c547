#include "account/api/authentication_manager.h"
#include "app/registration.h"

namespace kestu::app {

void RegisterAccountTypes(TypeRegistry& types) {
    using namespace account;
    types.Add<AuthenticationManager>();
}

}  // namespace kestu::app
