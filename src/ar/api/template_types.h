#pragma once

namespace kestu::ar {

// What the templates of the AR configuration are made of.
class SceneBehaviour;
class FrameBehaviour;
class WidgetBehaviour;

}  // namespace kestu::ar
