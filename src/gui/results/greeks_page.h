#pragma once

#include <QWidget>

namespace velmora {

class GreeksModel;

// "Греки": the greeks of calls or puts over the strike grid (template 108), with the radio
// buttons "КОЛЛ" and "ПУТ". The list is fitted and filled on the page's first activation; a
// switch of the option type recomputes the five greek columns.
class GreeksPage final : public QWidget {
    Q_OBJECT

public:
    explicit GreeksPage(QWidget* parent = nullptr);

    void activate();

private:
    void chooseType(bool showCall);

    GreeksModel* model_ = nullptr;
};

}  // namespace velmora
