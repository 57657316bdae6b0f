#pragma once

#include <QWidget>

namespace velmora {

class FairValueModel;

// "Справ. стоимость": the call and put fair values over the strike grid (template 106). The list
// is fitted and filled on the page's first activation after its creation.
class FairValuePage final : public QWidget {
    Q_OBJECT

public:
    explicit FairValuePage(QWidget* parent = nullptr);

    // The page has become the sheet's current page.
    void activate();

private:
    FairValueModel* model_ = nullptr;
};

}  // namespace velmora
