#pragma once

namespace kestu::composer {

// What the templates of the composer's configuration are made of.
class ComposerArea;
class ComposerFrame;
class ComposerWidget;

}  // namespace kestu::composer
