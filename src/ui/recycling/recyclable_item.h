#pragma once

#include <any>

#include "engine/scene/rect_transform.h"

namespace kestu::ui {

class IRecyclableItem {
public:
    virtual ~IRecyclableItem() = default;

    virtual RectTransform& GetRectTransform() const = 0;
};

class IRecyclableScrollRectDataSource {
public:
    virtual ~IRecyclableScrollRectDataSource() = default;

    virtual int ItemCount() const = 0;
    /// Fills the item with the data at that index. The lists pass no `props`.
    virtual void SetItem(int index, IRecyclableItem& item, const std::any& props) = 0;
};

/// An item that shows a record of type T.
template <class T>
class RecyclableScrollRectItem : public Component, public IRecyclableItem {
public:
    RectTransform& GetRectTransform() const override { return GetRect(); }
    int Index() const { return _index; }
    const T& Properties() const { return _properties; }

    void SetProperties(T properties, int index) {
        _properties = std::move(properties);
        _index = index;
        OnPropertiesSet();
    }

protected:
    virtual void OnPropertiesSet() {}

private:
    int _index = 0;
    T _properties{};
};

}  // namespace kestu::ui
