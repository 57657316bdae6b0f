#include "gui/widgets/dialog_builder.h"

#include <algorithm>
#include <cstdint>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>

#include "gui/widgets/dialog_font.h"
#include "gui/widgets/up_down.h"
#include "platform/language.h"
#include "platform/words.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

// A template's text in the run's language: the templates' texts are marked under "Dialog".
QString templateText(std::u16string_view text) {
    return text.empty() ? QString() : toQString(sayMarked("Dialog", text));
}

constexpr int kIconPixels = 32;

// The static is made on first use, so the loader can be set at any point of start-up. It begins
// empty, which makeIcon checks for.
IconLoader& iconLoader() {
    static IconLoader loader;
    return loader;
}

bool has(const ControlTemplate& control, ControlStyles style) {
    return (control.styles & style) != 0;
}

// textCenter wins when textRight is set as well; with neither, the text goes left.
Qt::Alignment textAlignment(const ControlTemplate& control) {
    if (has(control, control_style::textCenter)) {
        return Qt::AlignHCenter;
    }
    return has(control, control_style::textRight) ? Qt::AlignRight : Qt::AlignLeft;
}

QWidget* makeLabel(const ControlTemplate& control, QWidget& parent) {
    auto* label = new QLabel(templateText(control.text), &parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(textAlignment(control) | Qt::AlignTop);
    if (has(control, control_style::border)) {
        label->setFrameShape(QFrame::Box);
        label->setFrameShadow(QFrame::Plain);
        label->setLineWidth(1);
        label->setMargin(1);
    }
    return label;
}

QWidget* makeEdit(const ControlTemplate& control, QWidget& parent) {
    auto* edit = new QLineEdit(templateText(control.text), &parent);
    edit->setFrame(has(control, control_style::border));
    edit->setAlignment(textAlignment(control) | Qt::AlignVCenter);
    edit->setReadOnly(has(control, control_style::readOnly));
    if (has(control, control_style::digitsOnly)) {
        // Typing or pasting anything but digits leaves the text as it was.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    }
    return edit;
}

QWidget* makeButton(const ControlTemplate& control, QWidget& parent) {
    auto* button = new QPushButton(templateText(control.text), &parent);
    button->setAutoDefault(false);
    return button;
}

QWidget* makeComboBox(QWidget& parent) {
    auto* combo = new QComboBox(&parent);
    combo->setEditable(false);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// The device's single-selection list box always highlights its current item. Qt's single selection
// can be emptied (a click below the items, a Ctrl+click on the selected one), so the current item
// is selected again whenever that happens.
void keepCurrentSelected(QListWidget& list) {
    // QListWidget owns its model and does not let it be replaced, so the selection model taken
    // here can be kept by the lambda.
    QItemSelectionModel* selection = list.selectionModel();
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, &list, [selection] {
        const QModelIndex current = selection->currentIndex();
        // The select call emits selectionChanged again, but by then there is a selection, so the
        // nested call stops at this test.
        if (current.isValid() && !selection->hasSelection()) {
            selection->select(current, QItemSelectionModel::Select);
        }
    });
}

QWidget* makeListBox(const ControlTemplate& control, QWidget& parent) {
    auto* list = new QListWidget(&parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    keepCurrentSelected(*list);
    list->setFrameShape(has(control, control_style::border) ? QFrame::StyledPanel
                                                            : QFrame::NoFrame);
    list->setVerticalScrollBarPolicy(has(control, control_style::disableNoScroll)
                                         ? Qt::ScrollBarAlwaysOn
                                         : Qt::ScrollBarAsNeeded);
    return list;
}

// A report view: columns with headers, no row numbers, no grid, one row per item.
QWidget* makeListView(const ControlTemplate& control, QWidget& parent) {
    auto* list = new QTableView(&parent);
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height follows the font, which the list inherits from the dialog: a font 15 pixels
    // high gives rows of 19.
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
    list->horizontalHeader()->setHighlightSections(false);
    list->horizontalHeader()->setStretchLastSection(false);
    list->horizontalHeader()->setSectionsClickable(!has(control, control_style::noSortHeader));
    list->setSortingEnabled(false);
    list->setShowGrid(false);
    list->setWordWrap(false);
    list->setCornerButtonEnabled(false);
    // Tab then moves on to the next control instead of from cell to cell.
    list->setTabKeyNavigation(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setSelectionMode(has(control, control_style::singleSelection)
                               ? QAbstractItemView::SingleSelection
                               : QAbstractItemView::ExtendedSelection);
    list->setFrameShape(has(control, control_style::border) ? QFrame::StyledPanel
                                                            : QFrame::NoFrame);
    return list;
}

QWidget* makeUpDown(const ControlTemplate& control, QWidget& parent) {
    auto* upDown = new UpDownControl(has(control, control_style::horizontal)
                                         ? UpDownControl::Orientation::horizontal
                                         : UpDownControl::Orientation::vertical,
                                     &parent);
    upDown->setSetBuddyInt(has(control, control_style::setBuddyInt));
    upDown->setArrowKeys(has(control, control_style::arrowKeys));
    return upDown;
}

QWidget* makeIcon(const ControlTemplate& control, QWidget& parent) {
    auto* label = new QLabel(&parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Calling an empty std::function throws, so without a loader the label simply stays blank.
    if (iconLoader()) {
        label->setPixmap(iconLoader()(control.resource).pixmap(kIconPixels, kIconPixels));
    }
    return label;
}

QWidget* makeDateTimePicker(const ControlTemplate& control, QWidget& parent) {
    auto* picker = new QDateTimeEdit(&parent);
    picker->setCalendarPopup(true);
    // An English run shows the date as ISO writes it, as the command line and the position
    // window do, with the calendar's month and day names in English.
    if (language() == Language::english) {
        picker->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return picker;
    }
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    picker->setLocale(russian);
    picker->setDisplayFormat(has(control, control_style::longDateFormat)
                                 ? russian.dateFormat(QLocale::LongFormat)
                                 : russian.dateFormat(QLocale::ShortFormat));
    return picker;
}

QWidget* makeControl(const ControlTemplate& control, QWidget& parent) {
    switch (control.kind) {
        case ControlKind::label: return makeLabel(control, parent);
        case ControlKind::edit: return makeEdit(control, parent);
        case ControlKind::pushButton: return makeButton(control, parent);
        case ControlKind::radioButton: return new QRadioButton(templateText(control.text), &parent);
        case ControlKind::checkBox: return new QCheckBox(templateText(control.text), &parent);
        case ControlKind::groupBox: return new QGroupBox(templateText(control.text), &parent);
        case ControlKind::comboBox: return makeComboBox(parent);
        case ControlKind::listBox: return makeListBox(control, parent);
        case ControlKind::listView: return makeListView(control, parent);
        case ControlKind::upDown: return makeUpDown(control, parent);
        case ControlKind::icon: return makeIcon(control, parent);
        case ControlKind::dateTimePicker: return makeDateTimePicker(control, parent);
    }
    return new QWidget(&parent);
}

// The kinds left out here get no focus at all, even when their styles include tabStop.
bool takesFocus(ControlKind kind) {
    return kind != ControlKind::label && kind != ControlKind::groupBox &&
           kind != ControlKind::icon && kind != ControlKind::upDown;
}

void place(QWidget& widget, const ControlTemplate& control) {
    QRect area = dialogRectToPixels(control.rect);
    // Only the closed box is placed. A template height of 60 units is 105 pixels; with a size hint
    // of 24 the box gets 24, while a template height below the hint is kept.
    if (control.kind == ControlKind::comboBox) {
        // The template's height includes the dropped-down list.
        area.setHeight(std::min(area.height(), widget.sizeHint().height()));
    }
    widget.setGeometry(area);
}

}  // namespace

int dialogUnitsToPixels(int units) {
    // The product is taken in 64 bits, as seven times a large int would overflow.
    const std::int64_t scaled = std::int64_t{units} * 7;
    // Adding 2, half the divisor, before the division rounds halves up, and since division
    // truncates towards zero, negative values are mirrored. 2 units give 14, then 16 / 4 = 4 for
    // the exact 3.5; -2 units give -4.
    const std::int64_t pixels = scaled >= 0 ? (scaled + 2) / 4 : -((-scaled + 2) / 4);
    return static_cast<int>(pixels);
}

QRect dialogRectToPixels(const DialogRect& rect) {
    // The four numbers are rounded separately, so edges can be a pixel off from a converted sum: x
    // 2 with width 2 ends at 4 + 4 = 8, while 4 units alone are 7.
    return QRect(dialogUnitsToPixels(rect.x), dialogUnitsToPixels(rect.y),
                 dialogUnitsToPixels(rect.width), dialogUnitsToPixels(rect.height));
}

void setIconLoader(IconLoader loader) {
    // Dialogs already built keep their pictures; the new loader serves those built afterwards.
    iconLoader() = std::move(loader);
}

void buildDialog(QWidget& dialog, const DialogTemplate& dialogTemplate) {
    dialog.setFont(dialogFont(dialogTemplate.font));
    dialog.setWindowTitle(templateText(dialogTemplate.caption));
    dialog.setObjectName(QStringLiteral("dialog%1").arg(dialogTemplate.id));
    dialog.resize(dialogUnitsToPixels(dialogTemplate.width),
                  dialogUnitsToPixels(dialogTemplate.height));

    QWidget* previous = nullptr;
    QWidget* previousInTabOrder = nullptr;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = makeControl(control, dialog);
        if (control.id != kNoControlId) {
            widget->setObjectName(QString::number(control.id));
        }
        place(*widget, control);
        if (auto* upDown = qobject_cast<UpDownControl*>(widget);
            upDown != nullptr && has(control, control_style::autoBuddy)) {
            upDown->setBuddy(previous, has(control, control_style::alignRight));
        }
        if (takesFocus(control.kind)) {
            widget->setFocusPolicy(has(control, control_style::tabStop) ? Qt::StrongFocus
                                                                        : Qt::ClickFocus);
            if (previousInTabOrder != nullptr && has(control, control_style::tabStop)) {
                QWidget::setTabOrder(previousInTabOrder, widget);
            }
            if (has(control, control_style::tabStop)) {
                previousInTabOrder = widget;
            }
        } else {
            widget->setFocusPolicy(Qt::NoFocus);
        }
        widget->setEnabled(!has(control, control_style::disabled));
        if (has(control, control_style::hidden)) {
            widget->hide();
        }
        previous = widget;
    }
}

QWidget* findControl(const QWidget& dialog, int id) {
    // The search stays with direct children, so widgets that Qt creates inside a control, or a
    // nested dialog's controls, cannot be returned for the id.
    return dialog.findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

}  // namespace velmora
