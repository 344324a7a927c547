/*
 * Tells the data which fields fill the configuration: its own four and the widget templates that
 * it inherits.
 */
#include "core/configuration/kestu_ar_configuration.h"

namespace kestu::core {

void KestuARConfiguration::Describe(Description<KestuARConfiguration>& type) {
    // The base's own name needs no template argument here; it means the one for
    // ar::WidgetBehaviour.
    type.Name("KestuARConfiguration").Extends<WidgetTemplates>();
    type.Field("sceneTemplate", &KestuARConfiguration::_sceneTemplate);
    type.Field("frameTemplate", &KestuARConfiguration::_frameTemplate);
    type.Field("sceneSize", &KestuARConfiguration::_sceneSize);
    type.Field("scenePadding", &KestuARConfiguration::_scenePadding);
}

}  // namespace kestu::core
