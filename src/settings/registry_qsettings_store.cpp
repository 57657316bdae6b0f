// The settings of Windows (the registry) and macOS (the preferences), through QSettings.
#include <memory>

#include <QSettings>
#include <QString>

#include "settings/qt_text.h"
#include "settings/registry_store.h"

namespace velmora {
namespace {

class QSettingsStore final : public RegistryStore {
public:
    QSettingsStore(const std::u16string& organisation, const std::u16string& application)
        : settings_(QSettings::NativeFormat, QSettings::UserScope, toQString(organisation),
                    toQString(application)) {
        settings_.setFallbacksEnabled(false);  // the current user's key alone
    }

    std::optional<std::u16string> text(std::u16string_view key) const override {
        const QVariant value = settings_.value(toQString(key));
        if (value.typeId() != QMetaType::QString) {
            return std::nullopt;  // missing, or a value of another type
        }
        return toU16(value.toString());
    }

    void setText(std::u16string_view key, std::u16string_view text) override {
        if (this->text(key) != text) {
            settings_.setValue(toQString(key), toQString(text));
        }
    }

    void save() override { settings_.sync(); }

private:
    QSettings settings_;
};

}  // namespace

// Reading through QSettings creates nothing, so both modes open the same store.
std::shared_ptr<RegistryStore> openRegistryStore(const std::u16string& organisation,
                                                 const std::u16string& application, RegistryOpen) {
    return std::make_shared<QSettingsStore>(organisation, application);
}

}  // namespace velmora
