#pragma once

#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/data/resources.h"

namespace kestu::core {

/// Base of an asset that there should be one of among those loaded.
template <class T>
class SingletonAsset : public Asset {
public:
    /// Empty, with an error in the log, while none is loaded.
    static Ref<T> Instance() {
        Ref<T>& instance = Statics::Get<Ref<T>>();
        if (instance) return instance;

        const auto loaded = DataFolder::Current().LoadedAssets<T>();
        if (loaded.empty()) {
            LogError("SingletonAsset: No  '{}' results found.", FullTypeName(typeid(T)));
            return nullptr;
        }
        if (loaded.size() > 1) LogWarning("SingletonAsset: Multiple results of '{}' found.", FullTypeName(typeid(T)));
        return instance = loaded.front();
    }
};

/// The T in the data file of that name, or else an empty one; the same for the whole run.
template <std::derived_from<Asset> T>
T& NamedAssetOrEmpty(std::string_view name) {
    Ref<T>& instance = Statics::Get<Ref<T>>();
    if (!instance) instance = DataFolder::Current().Load<T>(name);
    if (!instance) instance = &Statics::Get<T>();
    return *instance;
}

}  // namespace kestu::core
