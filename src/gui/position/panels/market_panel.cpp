#include "gui/position/panels/market_panel.h"

#include <algorithm>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "gui/position/legs/leg_edit.h"
#include "gui/position/document/position_document.h"
#include "gui/position/shared/market_figures.h"
#include "gui/position/shared/percent_question.h"
#include "gui/position/shared/position_texts.h"
#include "position/dates.h"
#include "position/position_check.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

QLineEdit* numberEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(31);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

void setShown(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) {
        edit->setText(text);
    }
}

// Where a typed value goes: one of the market's numbers, typed as itself or in percent.
struct NumberField {
    double* value;
    QString name;
    std::optional<std::u16string> (*problem)(double);
    const UsualPercents* percent = nullptr;  // the usual values of a percent field
};

}  // namespace

MarketPanel::MarketPanel(PositionDocument& document, QWidget* parent)
    : QWidget(parent), document_(document), problem_(new QLabel(this)) {
    setObjectName(QStringLiteral("marketPanel"));
    problem_->setObjectName(QStringLiteral("marketProblem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #b00020;"));
    problem_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFields());
    layout->addWidget(buildExpiries());
    layout->addWidget(problem_);
    layout->addStretch();
    connect(&document_, &PositionDocument::positionChanged, this, &MarketPanel::refresh);
    refresh();
}

QWidget* MarketPanel::buildFields() {
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    now_ = new QDateTimeEdit(box);
    now_->setObjectName(QStringLiteral("now"));
    now_->setDisplayFormat(QCoreApplication::translate("PositionWindow", "dd.MM.yyyy HH:mm"));
    now_->setCalendarPopup(true);
    now_->setDateTimeRange(QDateTime(QDate(kFirstPositionYear, 1, 1), QTime(0, 0)),
                           QDateTime(QDate(kLastPositionYear, 12, 31), QTime(23, 59)));
    rate_ = numberEdit(box, QStringLiteral("rate"));
    multiplier_ = numberEdit(box, QStringLiteral("multiplier"));
    curveRule_ = new QComboBox(box);
    curveRule_->setObjectName(QStringLiteral("curveRule"));
    for (const CurveRule rule : {CurveRule::ratio, CurveRule::spread}) {
        curveRule_->addItem(toQString(curveRuleTitle(rule)));
    }
    curveRule_->setToolTip(
        QCoreApplication::translate("PositionWindow",
                                    "Как цены других экспираций следуют за ближней: в том же "
                                    "отношении или с той же разностью"));
    model_ = new QComboBox(box);
    model_->setObjectName(QStringLiteral("model"));
    for (const PricingModel model :
         {PricingModel::black, PricingModel::whaley, PricingModel::binomial}) {
        model_->addItem(toQString(modelTitle(model)));
    }
    model_->setToolTip(
        QCoreApplication::translate("PositionWindow",
                                    "Модель опционов до экспирации: Блэк (европейские), Уэйли "
                                    "или биномиальное дерево (американские)"));
    style_ = new QComboBox(box);
    style_->setObjectName(QStringLiteral("style"));
    for (const OptionStyle style : {OptionStyle::premium, OptionStyle::margined}) {
        style_->addItem(toQString(styleTitle(style)));
    }
    style_->setToolTip(QCoreApplication::translate(
        "PositionWindow",
        "Как платится премия: при сделке (стоимость дисконтируется по ставке) или опционы "
        "маржируемые, как фьючерсы (премия не платится, стоимость не дисконтируется, "
        "досрочное исполнение ничего не стоит)"));
    form->addRow(QCoreApplication::translate("PositionWindow", "&Сейчас:"), now_);
    form->addRow(QCoreApplication::translate("PositionWindow", "Ст&авка, % годовых:"), rate_);
    form->addRow(QCoreApplication::translate("PositionWindow", "&Множитель:"), multiplier_);
    form->addRow(QCoreApplication::translate("PositionWindow", "&Кривая:"), curveRule_);
    form->addRow(QCoreApplication::translate("PositionWindow", "Мо&дель:"), model_);
    form->addRow(QCoreApplication::translate("PositionWindow", "&Опционы:"), style_);
    connect(now_, &QDateTimeEdit::editingFinished, this, &MarketPanel::commitNow);
    for (QLineEdit* edit : {rate_, multiplier_}) {
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { commitNumber(edit); });
    }
    for (QComboBox* list : {curveRule_, model_, style_}) {
        connect(list, &QComboBox::activated, this, &MarketPanel::commitChoice);
    }
    return box;
}

// A row for each expiry a market can hold, made once, so that every field is there from the
// start (the window's keys watch them); refresh shows as many as the market has.
QWidget* MarketPanel::buildExpiries() {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("expiries"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* box = new QWidget(scroll);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QCoreApplication::translate("PositionWindow", "Экспирация"), box), 0,
                    0);
    grid->addWidget(new QLabel(QCoreApplication::translate("PositionWindow", "Фьючерс"), box), 0,
                    1);
    grid->addWidget(new QLabel(QCoreApplication::translate("PositionWindow", "Волат., %"), box), 0,
                    2);
    grid->addWidget(new QLabel(QCoreApplication::translate("PositionWindow", "Улыбка"), box), 0,
                    3);
    for (std::size_t i = 0; i < kMaxMarketExpiries; ++i) {
        const int line = static_cast<int>(i) + 1;
        ExpiryRow row;
        row.dateLabel = new QLabel(box);
        row.price = numberEdit(box, QStringLiteral("price%1").arg(line));
        row.volatility = numberEdit(box, QStringLiteral("volatility%1").arg(line));
        row.smile = new QLabel(box);
        row.smile->setObjectName(QStringLiteral("smile%1").arg(line));
        // Room for the longest word a smile takes, so that the dock makes room for it.
        row.smile->setMinimumWidth(row.smile->fontMetrics().horizontalAdvance(
            QCoreApplication::translate("PositionWindow", "по точкам (%1)").arg(2000)));
        grid->addWidget(row.dateLabel, line, 0);
        grid->addWidget(row.price, line, 1);
        grid->addWidget(row.volatility, line, 2);
        grid->addWidget(row.smile, line, 3);
        for (QLineEdit* edit : {row.price, row.volatility}) {
            connect(edit, &QLineEdit::editingFinished, this, [this, edit] { commitNumber(edit); });
        }
        rows_.push_back(row);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(static_cast<int>(kMaxMarketExpiries) + 1, 1);
    scroll->setWidget(box);
    // The rows' whole width beside the scroll bar: the dock is never narrower than its rows.
    scroll->setMinimumWidth(box->minimumSizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width());
    return scroll;
}

QString MarketPanel::problem() const {
    return problem_->isVisible() ? problem_->text() : QString();
}

void MarketPanel::refresh() {
    const Market& market = document_.position().market;
    const QDateTime now = toQDateTime(market.now);
    if (now_->dateTime() != now) {
        now_->setDateTime(now);
    }
    setShown(rate_, percentNumber(market.rate));
    setShown(multiplier_, fieldNumber(market.multiplier));
    curveRule_->setCurrentIndex(static_cast<int>(document_.position().curveRule));
    model_->setCurrentIndex(static_cast<int>(document_.position().model));
    style_->setCurrentIndex(static_cast<int>(market.style));
    shown_ = std::min(market.expiries.size(), rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const ExpiryRow& row = rows_[i];
        for (QWidget* widget : {static_cast<QWidget*>(row.dateLabel),
                                static_cast<QWidget*>(row.price),
                                static_cast<QWidget*>(row.volatility),
                                static_cast<QWidget*>(row.smile)}) {
            widget->setVisible(i < shown_);
        }
    }
    for (std::size_t i = 0; i < shown_; ++i) {
        const ExpiryMarket& expiry = market.expiries[i];
        rows_[i].dateLabel->setText(dateText(expiry.date));
        setShown(rows_[i].price, fieldNumber(expiry.futuresPrice));
        setShown(rows_[i].volatility, percentNumber(expiry.volatility));
        rows_[i].smile->setText(toQString(smileTitle(expiry.smile)));
        rows_[i].smile->setToolTip(toQString(smileDetails(expiry.smile)));
        rows_[i].price->setToolTip(QCoreApplication::translate("PositionWindow", "Фьючерс ") +
                                   dateText(expiry.date));
        rows_[i].volatility->setToolTip(
            QCoreApplication::translate("PositionWindow", "Волатильность ") +
            dateText(expiry.date) + QStringLiteral(", %"));
    }
}

void MarketPanel::showProblem(const QString& problem, QWidget* field) {
    if (marked_ != nullptr) {
        marked_->setStyleSheet(QString());
        marked_ = nullptr;
    }
    problem_->setText(problem);
    problem_->setVisible(!problem.isEmpty());
    if (field != nullptr && !problem.isEmpty()) {
        field->setStyleSheet(QStringLiteral("background: #ffd6d6;"));
        marked_ = field;
    }
}

void MarketPanel::commitNumber(QLineEdit* edit) {
    if (asking_) {
        return;  // the field lost its focus to the question about it
    }
    Position next = document_.position();
    Market& m = next.market;
    NumberField field{&m.rate, QCoreApplication::translate("PositionWindow", "Ставка"),
                      &rateProblem, &kUsualRate};
    if (edit == multiplier_) {
        field = {&m.multiplier, QCoreApplication::translate("PositionWindow", "Множитель"),
                 &positiveProblem};
    }
    for (std::size_t i = 0; i < shown_ && i < m.expiries.size(); ++i) {
        if (edit == rows_[i].price) {
            field = {&m.expiries[i].futuresPrice,
                     QCoreApplication::translate("PositionWindow", "Фьючерс ") +
                         dateText(m.expiries[i].date),
                     &positiveProblem};
        } else if (edit == rows_[i].volatility) {
            field = {&m.expiries[i].volatility,
                     QCoreApplication::translate("PositionWindow", "Волатильность ") +
                         dateText(m.expiries[i].date),
                     &volatilityProblem, &kUsualVolatility};
        }
    }
    const QString typed = edit->text();
    const std::optional<double> value =
        field.percent != nullptr ? readTypedPercent(typed) : readTypedNumber(typed);
    const double before = *field.value;
    // A field left as it shows the stored value keeps that value, every bit of it.
    const QString shown = field.percent != nullptr ? percentNumber(before) : fieldNumber(before);
    if ((value && *value == before) || typed == shown) {
        showProblem(QString(), nullptr);
        refresh();
        return;
    }
    QString problem;
    if (!value) {
        problem = field.percent != nullptr
                      ? QCoreApplication::translate("PositionWindow",
                                                    "нужно число процентов, например 7 или 25.5")
                      : QCoreApplication::translate("PositionWindow",
                                                    "нужно число, например 14300 или 0.25");
    } else if (const auto why = field.problem(*value)) {
        problem = QString::fromStdU16String(*why);
    }
    if (!problem.isEmpty()) {
        showProblem(field.name + QStringLiteral(" «") + edit->text().left(31) + QStringLiteral("»: ") +
                 problem,
             edit);
        refresh();
        return;
    }
    if (field.percent != nullptr && isUnusualPercent(*value, *field.percent)) {
        asking_ = true;
        const bool take = takeUnusualPercent(this, field.name, typed);
        asking_ = false;
        if (!take) {
            edit->setText(typed);  // nothing typed is lost
            edit->setFocus();
            edit->selectAll();
            return;
        }
    }
    *field.value = *value;
    const EditOutcome outcome = checked(next);
    if (!outcome.position) {
        showProblem(outcome.problem, edit);
        refresh();
        return;
    }
    showProblem(QString(), nullptr);
    document_.edit(*outcome.position, field.name.toLower());
}

void MarketPanel::commitNow() {
    const SYSTEMTIME now = fromQDateTime(now_->dateTime());
    if (compareMoments(now, document_.position().market.now) == 0) {
        return;
    }
    const EditOutcome outcome = checked(movedTo(document_.position(), now));
    if (!outcome.position) {
        showProblem(QCoreApplication::translate("PositionWindow", "Сейчас ") + dateTimeText(now) +
                        QStringLiteral(": ") + outcome.problem,
                    now_);
        refresh();
        return;
    }
    showProblem(QString(), nullptr);
    document_.edit(*outcome.position, QCoreApplication::translate("PositionWindow", "сейчас"));
}

void MarketPanel::commitChoice() {
    Position next = document_.position();
    next.curveRule = static_cast<CurveRule>(curveRule_->currentIndex());
    next.model = static_cast<PricingModel>(model_->currentIndex());
    next.market.style = static_cast<OptionStyle>(style_->currentIndex());
    const Position& before = document_.position();
    if (next.curveRule == before.curveRule && next.model == before.model &&
        next.market.style == before.market.style) {
        return;
    }
    showProblem(QString(), nullptr);
    document_.edit(next, next.model != before.model
                             ? QCoreApplication::translate("PositionWindow", "модель")
                         : next.market.style != before.market.style
                             ? QCoreApplication::translate("PositionWindow", "опционы")
                             : QCoreApplication::translate("PositionWindow", "кривая"));
}

}  // namespace velmora
