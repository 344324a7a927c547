#pragma once

#include "content/api/resources.h"
#include "engine/canvas/label.h"
#include "screens/images/image_field_controller.h"
#include "ui/lists/infinite_cell.h"

namespace kestu::screens {

/// A row with a picture, a title and a date.
class PreviewCell : public ui::InfiniteCell {
public:
    static void Describe(Description<PreviewCell>& type);

protected:
    void Show(const std::string& title, DateTime date, const std::string& pictureUrl);

private:
    Ref<ImageFieldController> _imageField;
    Ref<Label> _titleLabel, _detailsLabel;
};

struct ResponseCellData {
    std::string Title;
    std::shared_ptr<content::Trigger> Trigger;
    engine::DateTime DateTime;
    /// The list that it is in, which the AR window reports as its referrer.
    std::string EntryType;
};

class ResponseCell final : public PreviewCell {
public:
    static void Describe(Description<ResponseCell>& type);

    void Open() const;

private:
    void OnUpdate() override;

    ResponseCellData _data;
};

struct SceneCellData {
    std::shared_ptr<content::Scene> Scene;
    std::string ThumbnailUrl;
};

class SceneCell final : public PreviewCell {
public:
    static void Describe(Description<SceneCell>& type);

    void Open() const;
    void Edit() const;

private:
    void OnUpdate() override;

    SceneCellData _data;
};

}  // namespace kestu::screens
