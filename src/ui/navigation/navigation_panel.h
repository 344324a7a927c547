/*
 * Declares the navigation bar, its buttons and the data that describes them. Each button pairs an
 * icon with the id of a view, while the bar keeps two views of its buttons: named references that
 * tie a window to its button, and a list of all the buttons below it, used to reset colours and to
 * clear the bar.
 */
#pragma once

#include "engine/canvas/icon.h"
#include "engine/controls/button.h"
#include "ui/views/view_behaviour.h"

namespace kestu::ui {

struct NavigationPanelEntry {
    static void Describe(Description<NavigationPanelEntry>& type);

    std::string Sprite;            ///< An icon's name.
    std::string NavigationTarget;  ///< A view's id.
};

class NavigationPanelProperties final : public PanelProperties {
public:
    explicit NavigationPanelProperties(std::vector<NavigationPanelEntry> targets = {})
        : NavigationTargets(std::move(targets)) {}

    std::vector<NavigationPanelEntry> NavigationTargets;
};

class NavigationPanelButton final : public Component {
public:
    static void Describe(Description<NavigationPanelButton>& type);

    Ref<engine::Button> Button() const { return Owner().GetComponent<engine::Button>(); }
    // Refers into the button's own entry, which SetData overwrites, so copy it to keep it.
    const std::string& Target() const { return _navigationData.NavigationTarget; }
    void SetData(NavigationPanelEntry entry);
    void SetColor(Color color) { _icon->SetColor(color); }

private:
    Ref<Icon> _icon;
    NavigationPanelEntry _navigationData;
};

/// The navigation bar. It highlights the button of the current default window.
class NavigationPanel final : public PanelBehaviour<NavigationPanelProperties> {
public:
    static void Describe(Description<NavigationPanel>& type);

    /// Opens the view, or offers to sign in first if it needs an account.
    void RequestNavigation(const std::string& id);
    // Destroys the scene objects of the buttons, not just their components.
    void ClearContent();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPropertiesSet() override { CollectButtons(); }
    // Replaces the list with the buttons there now; one added later is not reset to black until
    // this runs again.
    void CollectButtons() { _buttons = Owner().GetComponentsInChildren<NavigationPanelButton>(); }
    void Highlight(const Ref<IViewBehaviour>& window);
    Ref<NavigationPanelButton> ButtonFor(std::string_view windowId) const;

    Ref<NavigationPanelButton> _historyButton, _likesButton, _arButton, _jovButton, _menuButton;
    // Black is also the colour of unselected buttons, so the highlight shows only once this is set
    // to another.
    Color _selectedColor = kBlack;
    std::vector<Ref<NavigationPanelButton>> _buttons;
};

}  // namespace kestu::ui
