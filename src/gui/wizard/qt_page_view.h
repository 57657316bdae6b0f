#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include "wizard/page_view.h"

namespace velmora {

// A page window built from its template, seen through the controls that carry their ids as
// object names: edits, texts, buttons, list boxes and date pickers.
class QtPageView final : public PageView {
public:
    using Redraw = std::function<void()>;

    // Messages are owned by `messageOwner` (the page itself when null); `redraw` lays the page's
    // chart out anew before the page is repainted.
    QtPageView(QWidget* page, QWidget* messageOwner = nullptr, Redraw redraw = {});

    std::u16string text(int id) const override;
    void setText(int id, std::u16string_view text) override;
    void showControl(int id, bool shown) override;
    void enableControl(int id, bool enabled) override;
    void focusControl(int id) override;
    bool isChecked(int id) const override;
    void setChecked(int id, bool checked) override;
    void listReset(int id) override;
    int listAdd(int id, std::u16string_view text) override;
    void listSetData(int id, int index, std::uint32_t data) override;
    void listSelect(int id, int index) override;
    int listSelection(int id) const override;
    std::u16string listText(int id, int index) const override;
    std::uint32_t listData(int id, int index) const override;
    SYSTEMTIME dateTime(int id) const override;
    void setDateTime(int id, const SYSTEMTIME& value) override;
    void showMessage(std::u16string_view text, std::u16string_view caption) override;
    void redrawChart() override;
    void showPage(bool shown) override;

    QWidget* widget() const { return page_; }

private:
    template <typename Control>
    Control* control(int id) const;

    QPointer<QWidget> page_;
    QPointer<QWidget> messageOwner_;
    Redraw redraw_;
};

}  // namespace velmora
