// The settings of Windows (the registry) and macOS (the preferences), through QSettings.
#include <memory>

#include <QSettings>
#include <QString>

#include "platform/registry_store.h"

namespace velmora {
namespace {

QString toQ(std::u16string_view text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

// Holds one QSettings for its whole lifetime, so reads see texts set earlier even before save()
// has written out what is still pending.
class QSettingsStore final : public RegistryStore {
public:
    QSettingsStore(const std::u16string& organisation, const std::u16string& application)
        : settings_(QSettings::NativeFormat, QSettings::UserScope, toQ(organisation),
                    toQ(application)) {
        // With fallbacks on, a value missing here would be looked up in the organisation-wide and
        // system-wide settings too, and setText() would then take a text found there for one
        // already stored.
        settings_.setFallbacksEnabled(false);  // the current user's key alone
    }

    std::optional<std::u16string> text(std::u16string_view key) const override {
        const QVariant value = settings_.value(toQ(key));
        if (value.typeId() != QMetaType::QString) {
            return std::nullopt;  // missing, or a value of another type
        }
        const QString text = value.toString();
        return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                              static_cast<std::size_t>(text.size()));
    }

    void setText(std::u16string_view key, std::u16string_view text) override {
        // An unchanged text is not set again. A missing value or one of another type reads as
        // nullopt, which differs from any text, so even an empty text is stored then.
        if (this->text(key) != text) {
            settings_.setValue(toQ(key), toQ(text));
        }
    }

    void save() override { settings_.sync(); }

private:
    QSettings settings_;
};

}  // namespace

std::shared_ptr<RegistryStore> openRegistryStore(const std::u16string& organisation,
                                                 const std::u16string& application) {
    auto store = std::make_shared<QSettingsStore>(organisation, application);
    store->save();  // opening creates the key
    return store;
}

}  // namespace velmora
