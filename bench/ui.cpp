// What a frame costs at 720 x 1280, in the application's own frame and with its own templates.

#include <random>

#include "app/application.h"
#include "engine/canvas/label.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/renderer.h"
#include "engine/data/type_registry.h"
#include "engine/graphics/gpu.h"
#include "engine/scene/world.h"
#include "figures.h"
#include "ui/lists/infinite_scroll_view.h"

using namespace kestu;

namespace {

// Passed to ReportTime for each timing; at 60 frames a second it comes to 5 seconds of the
// application's time.
constexpr int kFrames = 300;
constexpr float kFrameSeconds = 1.f / 60;

// 50 tiles, each with a picture, an icon and two labels.
constexpr const char* kGrid = "GridLayout: {padding: 4, spacing: 2, cellSize: [68, 55], columns: 5}";
constexpr const char* kTile = R"(
    Shape: {color: $surface, radius: 8}
    VerticalLayout: {padding: 3}
    children:
      - HorizontalLayout: {spacing: 2}
        children:
          - {RawImage: , LayoutElement: {height: 22, flexibleWidth: 1}}
          - Icon: {icon: favorite_border, size: 18}
      - Label: {<<: $bodyText, text: Old town, size: 10}
      - Label: {<<: $mutedText, text: 2 days ago, size: 9})";

class RowCell final : public ui::InfiniteCell {
public:
    static void Describe(Description<RowCell>& type) {
        type.Name("RowCell").Extends<InfiniteCell>();
        // The names given here are the keys that row.yaml sets on RowCell, so the two must be
        // changed together.
        type.Field("title", &RowCell::_title);
        type.Field("subtitle", &RowCell::_subtitle);
    }

private:
    // Writes both labels anew from the index of the row that the cell stands for, which is what
    // lets one cell serve many rows. Index 31 reads "1 days ago".
    void OnUpdate() override {
        _title->SetText(fmt::format("The poster at number {}", CellData().index));
        _subtitle->SetText(fmt::format("{} days ago", CellData().index % 30));
    }

    // Filled in from the template, by the paths self/Title and self/Subtitle.
    Ref<Label> _title, _subtitle;
};

class Bench {
public:
    // The body runs after the members are built, so the application already exists. RowCell has to
    // be registered before MeasureList makes the first row.
    Bench() { TypeRegistry::Current().Add<RowCell>(); }

    void MeasureScreen() {
        SceneObject& grid = _files.Instantiate("grid", World::Current().Find("DefaultWindows").Get());
        // Each tile gets a texture of its own, so the grid draws 50 different pictures.
        for (int i = 0; i < 50; ++i)
            _files.Instantiate("tile", &grid).GetComponentInChildren<RawImage>()->SetTexture(Noise());

        // Without drawing first, so that the cost of update and layout can be told from that of
        // the whole frame below.
        ReportTime(
            "screen_update_and_layout", kFrames, [this] { _application.Step(kFrameSeconds, Drawing::Off); }, AtMost(1));
        ReportTime("screen_whole_frame", kFrames, [this] { DrawAndWait(); }, AtMost(10));
        // Has to be read after frames were drawn and while the grid is still there.
        Report("screen_draw_calls", Renderer::Current().DrawCalls(), "calls");
        // Otherwise the grid would still be updated and drawn while the list is measured.
        grid.Destroy();
    }

    void MeasureList() {
        auto& list = *_files.Instantiate("list", World::Current().Find("DefaultWindows").Get())
                          .GetComponent<ui::InfiniteScrollView>();
        // Rows of 80 come to a height of 800,000. Even 600 frames of scrolling by 83 move only
        // 49,800, so the end stays out of reach.
        for (int i = 0; i < 10'000; ++i) list.Add({.cellSize = {0, 80}});
        list.Refresh();
        RectTransform& content = list.scrollRect().Content();
        // Counted after Refresh and before the first scroll. Whatever is added to the content
        // later is a cell that was made where an old one should have been used again.
        const auto warmCells = std::ssize(content.Owner().Children());

        // Faster than any fling: a new row comes into view in every frame.
        const auto scroll = [&] { content.SetAnchoredPosition(content.AnchoredPosition() + Vector2(0, 83)); };
        ReportTime(
            "list_scroll_without_drawing", kFrames,
            [&] {
                scroll();
                _application.Step(kFrameSeconds, Drawing::Off);
            },
            AtMost(1));
        ReportTime("list_scroll_whole_frame", kFrames, [&] {
            scroll();
            DrawAndWait();
        });
        Report("list_cells_made_while_scrolling",
               static_cast<double>(std::ssize(content.Owner().Children()) - warmCells), "cells", AtMost(0));
    }

private:
    // Serves the benchmark's own four files and passes every other path on to the application's
    // data. That is how list.yaml and row.yaml can build on the templates that the application
    // itself uses.
    static std::optional<std::string> ReadFile(const std::string& path) {
        if (path == "grid.yaml") return kGrid;
        if (path == "tile.yaml") return kTile;
        if (path == "list.yaml") return "{use: /templates/list, with: {row: /row}}";
        if (path == "row.yaml")
            return "{use: /templates/list_row, RowCell: {title: self/Title, subtitle: self/Subtitle}}";
        return DataFolder::Current().ReadFile(path);
    }

    std::shared_ptr<Texture> Noise() {
        Bitmap pixels(256, 128);
        // The generator has its default seed, so the noise is the same in every run of the
        // program. The cast fixes the width at 32 bits, as bit_cast needs sizes that match. The
        // fourth byte is random too, and HasAlpha = false says that it is not transparency.
        for (Pixel& pixel : pixels.Pixels()) pixel = std::bit_cast<Pixel>(static_cast<std::uint32_t>(_random()));
        return std::make_shared<Texture>(std::move(pixels), TextureOptions{.HasAlpha = false});
    }

    void DrawAndWait() {
        _application.Step(kFrameSeconds, Drawing::On);
        Gpu::Current().ReadPixels({1, 1});  // Drawing is queued; this waits until it has really been done.
    }

    // 360 x 640 at density 2 makes 720 x 1280 pixels. Declared first, so it is built before the
    // resources and destroyed after them.
    app::Application _application{{.Window = {.Size = {360, 640}, .Density = 2, .Offscreen = true}}};
    Resources _files{ReadFile, Access::Application, "bench"};
    std::mt19937 _random;
};

}  // namespace

int main() {
    Bench bench;
    bench.MeasureScreen();
    bench.MeasureList();
}
