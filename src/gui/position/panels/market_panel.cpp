/*
 * Shows a position's market in form fields and expiry rows, and turns what the user enters into
 * edits of the document. A commit method copies the document's position, changes the copy and
 * hands it to the document's edit; numbers and the moment must first pass their checks. The
 * document's positionChanged signal leads back to refresh, which writes the stored values into the
 * widgets. A refused entry changes nothing in the document: its message is shown and refresh puts
 * the stored value back. A followed import adds where the prices came from and how well the smiles
 * fit, and refreshes the panel when it changes.
 */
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

#include "gui/position/chain/market_import.h"
#include "gui/position/document/position_document.h"
#include "gui/position/legs/leg_edit.h"
#include "gui/position/shared/market_figures.h"
#include "gui/position/shared/percent_question.h"
#include "gui/position/shared/position_texts.h"
#include "position/dates.h"
#include "position/position_check.h"
#include "settings/qt_text.h"

namespace velmora {
namespace {

// The limit of 31 characters is also the length to which commitNumber cuts the typed text it
// quotes in a message.
QLineEdit* numberEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(31);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// Writes only a text that differs, because setText moves the cursor and drops the selection and
// the undo history even when the text is the same.
void setShown(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) {
        edit->setText(text);
    }
}

// Where a typed value goes: one of the market's numbers, typed as itself or in percent.
struct NumberField {
    // Points into the copy of the position that commitNumber is changing, so the field must not
    // outlive that copy.
    double* value;
    QString name;
    // Gives the reason a value is refused, or nothing when it is accepted.
    std::optional<std::u16string> (*problem)(double);
    // Null marks a plain number. The pointer thus chooses how the text is read and written as well
    // as whether an unusual value is asked about.
    const UsualPercents* percent = nullptr;  // the usual values of a percent field
};

// The report of the last chain on the expiry, while the market still holds the price it gave.
const ChainExpiryReport* chainReport(const MarketImport* imported, const ExpiryMarket& expiry) {
    // Before an import is followed, or before it has a chain, there is nothing to report.
    if (imported == nullptr || !imported->last()) {
        return nullptr;
    }
    for (const ChainExpiryReport& report : imported->last()->market.expiries) {
        // The price is compared exactly, so a report stops applying once its price is edited: one
        // that gave 14300 no longer matches an expiry now at 14310. The pointer returned leads
        // into the import's own data and is for use at once, not for keeping.
        if (report.use == ChainExpiryUse::taken && sameDate(report.date, expiry.date) &&
            report.futuresPrice == expiry.futuresPrice) {
            return &report;
        }
    }
    return nullptr;
}

}  // namespace

// The fields and rows must be built before the first refresh, which writes to them without
// checking that they exist. The problem label is made in the initialiser list, hidden, and takes
// its place under the rows later.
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

// Builds the form above the expiries and connects it. The lists of curve rule, model, style and
// smile rule are tied to their enumerations by position: refresh casts a value to an index and
// commitChoice casts the index back, so the order of items here must follow the enumerators'
// values.
QWidget* MarketPanel::buildFields() {
    auto* box = new QWidget(this);
    auto* form = new QFormLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    now_ = new QDateTimeEdit(box);
    now_->setObjectName(QStringLiteral("now"));
    now_->setDisplayFormat(QCoreApplication::translate("PositionWindow", "dd.MM.yyyy HH:mm"));
    now_->setCalendarPopup(true);
    // The editor holds the moment within the first and last position years, from the first minute
    // of one to the last minute of the other.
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
    sticky_ = new QComboBox(box);
    sticky_->setObjectName(QStringLiteral("sticky"));
    // The order matters here too: these two items stand for the StickyRule values 0 and 1.
    sticky_->addItem(QCoreApplication::translate("PositionWindow", "Липкий страйк"));
    sticky_->addItem(QCoreApplication::translate("PositionWindow", "Липкая денежность"));
    sticky_->setToolTip(QCoreApplication::translate(
        "PositionWindow",
        "Как волатильность опциона следует за ценой фьючерса: страйк сохраняет свою "
        "волатильность на улыбке, или улыбка сдвигается вместе с ценой"));
    fit_ = new QComboBox(box);
    fit_->setObjectName(QStringLiteral("fit"));
    // SVI has to stay first: the handler below and refresh both take index 0 for FitKind::svi and
    // the other index for FitKind::points.
    fit_->addItem(QStringLiteral("SVI"));
    fit_->addItem(QCoreApplication::translate("PositionWindow", "По точкам"));
    fit_->setToolTip(QCoreApplication::translate(
        "PositionWindow",
        "Как улыбка импортированной цепочки проводится через её точки: SVI без арбитража "
        "бабочки, или монотонная кривая через каждую точку"));
    form->addRow(QCoreApplication::translate("PositionWindow", "Правило у&лыбки:"), sticky_);
    form->addRow(QCoreApplication::translate("PositionWindow", "Улыбки ц&епочки:"), fit_);
    // The choice of fit is not part of the position, so it goes out as a signal instead of an
    // edit; refresh later shows whatever fit the followed import reports.
    connect(fit_, &QComboBox::activated, this,
            [this](int index) { Q_EMIT fitChosen(index == 0 ? FitKind::svi : FitKind::points); });
    // editingFinished comes on Enter or when the focus leaves, so a half-typed value is not
    // committed at each key.
    connect(now_, &QDateTimeEdit::editingFinished, this, &MarketPanel::commitNow);
    for (QLineEdit* edit : {rate_, multiplier_}) {
        // The handler captures its own field, as the signal carries no arguments and commitNumber
        // has to know which number was typed.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { commitNumber(edit); });
    }
    for (QComboBox* list : {curveRule_, model_, style_, sticky_}) {
        // activated is sent for the user's choice only, not for setCurrentIndex, so refresh can
        // set these lists without starting another commit.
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
    // The headings are marked for translation where they are written and translated here, when the
    // label is made.
    const auto heading = [box](const char* text) {
        return new QLabel(QCoreApplication::translate("PositionWindow", text), box);
    };
    grid->addWidget(heading(QT_TRANSLATE_NOOP("PositionWindow", "Экспирация")), 0, 0);
    grid->addWidget(heading(QT_TRANSLATE_NOOP("PositionWindow", "Фьючерс")), 0, 1);
    grid->addWidget(heading(QT_TRANSLATE_NOOP("PositionWindow", "Из")), 0, 2);
    grid->addWidget(heading(QT_TRANSLATE_NOOP("PositionWindow", "Волат., %")), 0, 3);
    grid->addWidget(heading(QT_TRANSLATE_NOOP("PositionWindow", "У денег")), 0, 4);
    grid->addWidget(heading(QT_TRANSLATE_NOOP("PositionWindow", "Улыбка")), 0, 5);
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
            QCoreApplication::translate("PositionWindow", "по точкам (%1)").arg(2000) +
            QStringLiteral(" ±0.00")));
        row.money = new QLabel(box);
        row.money->setObjectName(QStringLiteral("money%1").arg(line));
        row.money->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row.source = new QLabel(box);
        row.source->setObjectName(QStringLiteral("source%1").arg(line));
        grid->addWidget(row.dateLabel, line, 0);
        grid->addWidget(row.price, line, 1);
        grid->addWidget(row.source, line, 2);
        grid->addWidget(row.volatility, line, 3);
        grid->addWidget(row.money, line, 4);
        grid->addWidget(row.smile, line, 5);
        for (QLineEdit* edit : {row.price, row.volatility}) {
            // Rows that are hidden now are connected as well; a later refresh has only to show
            // them.
            connect(edit, &QLineEdit::editingFinished, this, [this, edit] { commitNumber(edit); });
        }
        // The row is a set of pointers and is stored by copy; the widgets themselves belong to the
        // box.
        rows_.push_back(row);
    }
    // The two columns that are typed into share the spare width, while the labels keep to what
    // they need.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The empty line after the last row takes the spare height, which keeps the rows together at
    // the top.
    grid->setRowStretch(static_cast<int>(kMaxMarketExpiries) + 1, 1);
    scroll->setWidget(box);
    // The rows' whole width beside the scroll bar: the dock is never narrower than its rows.
    scroll->setMinimumWidth(box->minimumSizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width());
    return scroll;
}

// isVisible is true only when the panel itself is on screen too, so a hidden panel gives an empty
// text even if a message is set.
QString MarketPanel::problem() const {
    return problem_->isVisible() ? problem_->text() : QString();
}

// Brings the widgets to the document's state. It runs on changes of the position or the import,
// and after a refused entry to put the stored value back, so it must not itself cause an edit.
void MarketPanel::refresh() {
    const Market& market = document_.position().market;
    const QDateTime now = toQDateTime(market.now);
    // An equal moment is left alone, so that a refresh for some other reason does not disturb the
    // date being edited.
    if (now_->dateTime() != now) {
        now_->setDateTime(now);
    }
    setShown(rate_, percentNumber(market.rate));
    setShown(multiplier_, fieldNumber(market.multiplier));
    curveRule_->setCurrentIndex(static_cast<int>(document_.position().curveRule));
    model_->setCurrentIndex(static_cast<int>(document_.position().model));
    style_->setCurrentIndex(static_cast<int>(market.style));
    sticky_->setCurrentIndex(static_cast<int>(document_.position().sticky));
    // With no import followed the fit list keeps the index it has.
    if (imported_ != nullptr) {
        fit_->setCurrentIndex(imported_->fit() == FitKind::svi ? 0 : 1);
    }
    // Limits the rows to those built. commitNumber uses the same count to match a field to its
    // expiry, so it is set before any row is filled.
    shown_ = std::min(market.expiries.size(), rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const ExpiryRow& row = rows_[i];
        for (QWidget* widget :
             {static_cast<QWidget*>(row.dateLabel), static_cast<QWidget*>(row.price),
              static_cast<QWidget*>(row.volatility), static_cast<QWidget*>(row.smile),
              static_cast<QWidget*>(row.money), static_cast<QWidget*>(row.source)}) {
            // With three expiries the rows at indexes 0 to 2 are shown and the rest hidden; with
            // none, the whole set is hidden.
            widget->setVisible(i < shown_);
        }
    }
    // Hidden rows are not filled and keep their old texts until they are shown again.
    for (std::size_t i = 0; i < shown_; ++i) {
        showExpiry(i);
    }
}

// Keeps the address of the import, which must therefore live as long as the panel may refresh. The
// refresh at once shows a chain that was loaded before this call.
void MarketPanel::followImport(const MarketImport& imported) {
    imported_ = &imported;
    connect(&imported, &MarketImport::changed, this, &MarketPanel::refresh);
    refresh();
}

// Fills one row from its expiry. The index is not checked here: it must be below shown_, which
// refresh has just limited to both the market's expiries and the rows.
void MarketPanel::showExpiry(std::size_t i) {
    const ExpiryMarket& expiry = document_.position().market.expiries[i];
    const ExpiryRow& row = rows_[i];
    const QString date = dateText(expiry.date);
    row.dateLabel->setText(date);
    setShown(row.price, fieldNumber(expiry.futuresPrice));
    setShown(row.volatility, volatilityNumber(expiry.volatility));
    // The smile is read with the strike equal to the futures price and turned into percent: 0.253
    // becomes 25.3. An expiry without a smile gets an empty text, which also clears what the label
    // showed before.
    row.money->setText(
        expiry.smile
            ? fixedNumber(
                  expiry.smile->volatilityAt(expiry.futuresPrice, expiry.futuresPrice) * 100.0, 1)
            : QString());
    row.money->setToolTip(
        QCoreApplication::translate("PositionWindow", "Волатильность улыбки у денег, %"));
    QString smile = toQString(smileTitle(expiry.smile));
    QString details = toQString(smileDetails(expiry.smile));
    // This text grows below with the source of the price, then serves as the tooltip of both the
    // price field and the source label.
    QString price = QCoreApplication::translate("PositionWindow", "Фьючерс ") + date;
    const ChainExpiryReport* report = chainReport(imported_, expiry);
    // The error is added only if the report is marked as holding a smile and has its figures; a
    // smile without them keeps its plain title and details.
    if (report != nullptr && report->heldSmile && report->smile) {
        smile += QStringLiteral(" ±") + fixedNumber(report->smile->rmsError, 2);
        // The first arg fills %1 with the number of points; the second call then fills %2 and %3
        // together with the root-mean-square and the largest error.
        details += QCoreApplication::translate(
                       "PositionWindow",
                       "\nТочек: %1; ошибка по волатильности: ср.-кв. %2, наибольшая "
                       "%3 п.п.")
                       .arg(report->smile->pointCount)
                       .arg(fixedNumber(report->smile->rmsError, 2),
                            fixedNumber(report->smile->maxError, 2));
    }
    // Three cases: no matching report leaves the source blank, a price from the file's column is
    // named so, and any other source is shown as parity with the strikes it used. The blank must
    // be written out, or the source of an earlier price would stay.
    if (report == nullptr) {
        row.source->setText(QString());
    } else if (report->futuresSource == FuturesSource::column) {
        row.source->setText(QCoreApplication::translate("PositionWindow", "файл"));
        price +=
            QCoreApplication::translate("PositionWindow", ": из столбца фьючерса файла цепочки");
    } else {
        QStringList strikes;
        for (const double k : report->parityStrikes) {
            strikes << fieldNumber(k);
        }
        row.source->setText(QCoreApplication::translate("PositionWindow", "паритет"));
        price += QCoreApplication::translate("PositionWindow", ": по паритету колл-пут при ") +
                 strikes.join(QStringLiteral(", "));
    }
    row.source->setToolTip(price);
    row.smile->setText(smile);
    row.smile->setToolTip(details);
    row.price->setToolTip(price);
    row.volatility->setToolTip(QCoreApplication::translate("PositionWindow", "Волатильность ") +
                               date + QStringLiteral(", %"));
}

// Shows a message and marks the field it is about, or clears both when the message is empty. The
// earlier mark goes first, so one field at most is marked, even when the problem moves from one to
// another.
void MarketPanel::showProblem(const QString& problem, QWidget* field) {
    if (marked_ != nullptr) {
        marked_->setStyleSheet(QString());
        marked_ = nullptr;
    }
    problem_->setText(problem);
    problem_->setVisible(!problem.isEmpty());
    // A message may come without a field; it is then shown and nothing is marked.
    if (field != nullptr && !problem.isEmpty()) {
        field->setStyleSheet(QStringLiteral("background: #ffd6d6;"));
        marked_ = field;
    }
}

// Takes one typed number through reading, its own rule, the question about unusual percents and
// the check of the whole position, in that order. Each step can end the commit, and the document
// is touched only on the last line.
void MarketPanel::commitNumber(QLineEdit* edit) {
    if (asking_) {
        return;  // the field lost its focus to the question about it
    }
    // The changes go into this copy; field.value points inside it, so writing through that pointer
    // alters the position that is checked and stored below.
    Position next = document_.position();
    Market& m = next.market;
    // The rate is the starting choice, replaced when the field proves to be the multiplier or one
    // in a row. The whole struct is assigned each time, so a description without a percent pointer
    // resets it to null.
    NumberField field{&m.rate, QCoreApplication::translate("PositionWindow", "Ставка"),
                      &rateProblem, &kUsualRate};
    if (edit == multiplier_) {
        field = {&m.multiplier, QCoreApplication::translate("PositionWindow", "Множитель"),
                 &positiveProblem};
    }
    // The second bound keeps the index inside the market's expiries, should there now be fewer
    // than the last refresh showed.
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
    // Read before the new value is written through the same pointer.
    const double before = *field.value;
    // A field left as it shows the stored value keeps that value, every bit of it.
    const QString shown = field.percent != nullptr ? volatilityNumber(before) : fieldNumber(before);
    // The first test catches the same number written otherwise, such as 14300.0 for 14300; the
    // second a stored value with more digits than its text shows, which reading the text back
    // would round. Either way an old message is cleared, the usual spelling returns and no edit is
    // made.
    if ((value && *value == before) || typed == shown) {
        showProblem(QString(), nullptr);
        refresh();
        return;
    }
    QString problem;
    // A text that cannot be read gets a hint of the form expected; the field's own rule is asked
    // only when there is a value to give it.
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
        // The message quotes the typed text, so it is built before refresh replaces that text with
        // the stored value.
        showProblem(field.name + QStringLiteral(" «") + edit->text().left(31) +
                        QStringLiteral("»: ") + problem,
                    edit);
        refresh();
        return;
    }
    if (field.percent != nullptr && isUnusualPercent(*value, *field.percent)) {
        // The question takes the focus from the field, which sends editingFinished again while
        // this call is still waiting; the flag makes that inner call return at once instead of
        // asking twice.
        asking_ = true;
        const bool take = takeUnusualPercent(this, field.name, typed);
        asking_ = false;
        // On a refusal the document is unchanged and refresh is not called, since it would put the
        // stored value over the typed one. The text comes back selected, ready to be corrected.
        if (!take) {
            edit->setText(typed);  // nothing typed is lost
            edit->setFocus();
            edit->selectAll();
            return;
        }
    }
    *field.value = *value;
    // The number has passed its own rule; this looks at the position as a whole. What is stored is
    // the position the check returns, not the copy passed to it.
    const EditOutcome outcome = checked(next);
    if (!outcome.position) {
        showProblem(outcome.problem, edit);
        refresh();
        return;
    }
    // The message and the mark are cleared before the edit.
    showProblem(QString(), nullptr);
    document_.edit(*outcome.position, field.name.toLower());
}

// Leaving the date field also sends editingFinished, so an unchanged moment ends here without an
// edit.
void MarketPanel::commitNow() {
    const SYSTEMTIME now = fromQDateTime(now_->dateTime());
    if (compareMoments(now, document_.position().market.now) == 0) {
        return;
    }
    // The move to the new moment is made on the document's position as a whole, and its result
    // must pass the check before it is stored.
    const EditOutcome outcome = checked(movedTo(document_.position(), now));
    if (!outcome.position) {
        // The refused moment is named from the local value, as refresh puts the stored one back in
        // the field.
        showProblem(QCoreApplication::translate("PositionWindow", "Сейчас ") + dateTimeText(now) +
                        QStringLiteral(": ") + outcome.problem,
                    now_);
        refresh();
        return;
    }
    showProblem(QString(), nullptr);
    document_.edit(*outcome.position, QCoreApplication::translate("PositionWindow", "сейчас"));
}

// One handler serves the four lists: it reads them all and finds what changed by comparing with
// the document. The lists left alone still hold what refresh set, so they read back as the stored
// values.
void MarketPanel::commitChoice() {
    Position next = document_.position();
    next.curveRule = static_cast<CurveRule>(curveRule_->currentIndex());
    next.model = static_cast<PricingModel>(model_->currentIndex());
    next.market.style = static_cast<OptionStyle>(style_->currentIndex());
    next.sticky = static_cast<StickyRule>(sticky_->currentIndex());
    const Position& before = document_.position();
    // activated is also sent when the current item is chosen again; without this test that would
    // make an edit that changes nothing.
    if (next.curveRule == before.curveRule && next.model == before.model &&
        next.market.style == before.market.style && next.sticky == before.sticky) {
        return;
    }
    showProblem(QString(), nullptr);
    // The edit is named after the first difference found. The curve needs no test of its own: the
    // comparison above has shown that something differs, and the other three have been ruled out
    // by then.
    document_.edit(next, next.model != before.model
                             ? QCoreApplication::translate("PositionWindow", "модель")
                         : next.market.style != before.market.style
                             ? QCoreApplication::translate("PositionWindow", "опционы")
                         : next.sticky != before.sticky
                             ? QCoreApplication::translate("PositionWindow", "правило улыбки")
                             : QCoreApplication::translate("PositionWindow", "кривая"));
}

}  // namespace velmora
