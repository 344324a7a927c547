#pragma once

#include "engine/canvas/graphic.h"
#include "engine/text/text_layout.h"

namespace kestu::inline engine {

/// Plain text in the rectangle.
class Label final : public Graphic {
public:
    static void Describe(Description<Label>& type);

    Label();

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { Reshape(_text, std::move(text)); }
    /// Null is the default font.
    const std::shared_ptr<Font>& GetFont() const { return _font; }
    void SetFont(std::shared_ptr<Font> font) { Reshape(_font, std::move(font)); }
    float FontSize() const { return _style.Size; }
    void SetFontSize(float size) { Reshape(_style.Size, size); }
    FontStyles FontStyle() const { return _style.Styles; }
    void SetFontStyle(FontStyles styles) { Reshape(_style.Styles, styles); }
    void SetWeight(FontWeight weight) { Reshape(_style.Weight, weight); }
    TextAlignment Alignment() const { return _style.Alignment; }
    void SetAlignment(TextAlignment alignment) { Reshape(_style.Alignment, alignment); }
    void SetHorizontalAlignment(HorizontalTextAlignment part) { SetAlignment(WithHorizontalPart(Alignment(), part)); }
    TextOverflow Overflow() const { return _style.Overflow; }
    void SetOverflow(TextOverflow overflow) { Reshape(_style.Overflow, overflow); }
    bool Wraps() const { return _style.Wrap; }
    void SetWrap(bool wrap) { Reshape(_style.Wrap, wrap); }

    float NaturalSize(Axis axis) const override;
    /// In the rectangle's own space. It lasts until the label changes.
    const TextLayout& Layout() const;

    /// What an input field shows while the text is edited. The text is then cut at the rectangle's edge.
    struct Editing {
        /// How far the text is moved.
        Vector2 Scroll;
        std::size_t SelectedFrom = 0, SelectedTo = 0;
        std::optional<std::size_t> Caret;

        bool operator==(const Editing&) const = default;
    };
    static constexpr float kCaretWidth = 1.5f;
    void ShowEditing(std::optional<Editing> editing) { Change(_editing, std::move(editing)); }

private:
    void BuildMesh(Mesh& mesh, const Rect& rect) override;

    template <class T>
    void Reshape(T& field, std::type_identity_t<T> value) {
        if (field != value) _layout.reset();
        Change(field, std::move(value));
    }

    std::string _text;
    std::shared_ptr<Font> _font;
    TextStyle _style;
    std::optional<Editing> _editing;
    mutable std::optional<TextLayout> _layout;
};

}  // namespace kestu::inline engine
