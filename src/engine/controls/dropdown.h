#pragma once

#include "engine/canvas/label.h"
#include "engine/controls/scroll_view.h"
#include "engine/controls/toggle.h"
#include "engine/data/template.h"

namespace kestu::inline engine {

/// One of several texts, chosen from a list that opens over everything else on its canvas.
///
/// The `list` template is a scroll view whose content lays out and fits its children. The `item` template is a toggle,
/// on for the current option, with a label on or below it.
class Dropdown : public Selectable, public ClickHandler {
public:
    static void Describe(Description<Dropdown>& type);

    Event<int> OnValueChanged;

    const std::vector<std::string>& Options() const { return _options; }
    /// These close the list and keep the value. A value beyond the options shows no text, and any choice changes it.
    void SetOptions(std::vector<std::string> options);
    void AddOption(std::string option);
    /// Throws std::out_of_range.
    void RemoveOption(int index);

    int Value() const { return _value; }
    /// Clamped to the options.
    void SetValue(int index);
    void SetValueSilently(int index);

    bool IsOpen() const { return static_cast<bool>(_overlay); }
    /// The list has the selection while it is open, and gives it back.
    void Open();
    void Close();

    void OnPointerClick(const PointerEvent& /*event*/) override { Open(); }

protected:
    void OnCreate() override { ShowValue(); }
    void LateUpdate() override;
    void OnDisable() override;

private:
    Ref<Toggle> AddItem(int index);
    void PlaceList();
    void ScrollToItem(const RectTransform& item);
    void ShowValue();

    std::vector<std::string> _options;
    int _value = 0;
    Ref<Label> _caption;
    Template<ScrollView> _listTemplate;
    Template<Toggle> _itemTemplate;
    float _maxListHeight = 312;  // Ends half-way through a row of 48, which shows that there is more.
    Ref<SceneObject> _overlay;
    Ref<ScrollView> _list;
};

}  // namespace kestu::inline engine
