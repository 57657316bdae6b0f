#include "settings/registry.h"

#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "settings/registry_store.h"

namespace velmora {
namespace {

struct KeyPath {
    std::u16string organisation;
    std::u16string application;
    std::u16string group;  // further parts joined by '/'
};

// "Software\Org\App\Group": the parts between backslashes, a leading "Software" dropped.
std::optional<KeyPath> parseKeyPath(std::u16string_view path) {
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) {
            end = path.size();
        }
        if (end > start) {
            parts.emplace_back(path.substr(start, end - start));
        }
        // After the last part this is size + 1, which ends the loop; an empty path makes one pass
        // and adds no part.
        start = end + 1;
    }
    // Ignores case for ASCII letters only, whatever the locale.
    const auto isSoftware = [](const std::u16string& part) {
        static constexpr std::u16string_view kSoftware = u"software";
        if (part.size() != kSoftware.size()) {
            return false;
        }
        for (std::size_t i = 0; i < part.size(); ++i) {
            const char16_t c = part[i] >= u'A' && part[i] <= u'Z'
                                   ? static_cast<char16_t>(part[i] - u'A' + u'a')
                                   : part[i];
            if (c != kSoftware[i]) {
                return false;
            }
        }
        return true;
    };
    if (!parts.empty() && isSoftware(parts.front())) {
        parts.erase(parts.begin());
    }
    // Organisation and application are both required: "Software\Org" leaves one part and is
    // refused.
    if (parts.size() < 2) {
        return std::nullopt;
    }
    KeyPath key{parts[0], parts[1], {}};
    for (std::size_t i = 2; i < parts.size(); ++i) {
        key.group += (i > 2 ? u"/" : u"") + parts[i];
    }
    return key;
}

// The stores opened during the running batch, by organisation, application and whether opening
// creates them.
struct Batch {
    // Counts nested batches; stores are kept only while it is above zero.
    int depth = 0;
    std::map<std::tuple<std::u16string, std::u16string, bool>, std::shared_ptr<RegistryStore>>
        stores;
};

// A batch is the work of the thread that holds it (one calculation, one start of a page, one run
// of the command line): its stores are reached by that thread alone, so they need no lock, and
// another thread's reads and writes meanwhile go to the file as they would without a batch.
Batch& batch() {
    thread_local Batch running;
    return running;
}

}  // namespace

RegistryKey::RegistryKey(std::shared_ptr<RegistryStore> store, std::u16string group)
    : store_(std::move(store)), group_(std::move(group)) {}

std::optional<RegistryKey> RegistryKey::open(RegistryRoot, std::u16string_view keyPath) {
    return openStore(keyPath, true);
}

std::optional<RegistryKey> RegistryKey::openExisting(RegistryRoot, std::u16string_view keyPath) {
    return openStore(keyPath, false);
}

std::optional<RegistryKey> RegistryKey::openStore(std::u16string_view keyPath, bool createMissing) {
    std::optional<KeyPath> path = parseKeyPath(keyPath);
    if (!path) {
        return std::nullopt;
    }
    const RegistryOpen mode = createMissing ? RegistryOpen::create : RegistryOpen::existingOnly;
    Batch& running = batch();
    std::shared_ptr<RegistryStore> store;
    if (running.depth > 0) {
        const auto id = std::make_tuple(path->organisation, path->application, createMissing);
        const auto found = running.stores.find(id);
        store = found != running.stores.end() ? found->second
                                              : (running.stores[id] = openRegistryStore(
                                                     path->organisation, path->application, mode));
    } else {
        store = openRegistryStore(path->organisation, path->application, mode);
    }
    if (!store) {
        return std::nullopt;
    }
    return RegistryKey(std::move(store), std::move(path->group));
}

std::optional<std::u16string> RegistryKey::queryText(std::u16string_view name) const {
    return store_->text(group_.empty() ? std::u16string(name)
                                       : group_ + u'/' + std::u16string(name));
}

void RegistryKey::setText(std::u16string_view name, std::u16string_view text) {
    store_->setText(group_.empty() ? std::u16string(name) : group_ + u'/' + std::u16string(name),
                    text);
    if (batch().depth == 0) {
        store_->save();
    }
}

RegistryBatch::RegistryBatch() {
    ++batch().depth;
}

RegistryBatch::~RegistryBatch() {
    Batch& running = batch();
    if (--running.depth > 0) {
        return;
    }
    // Null entries stand for failed opens. Clearing afterwards makes the next batch open its
    // stores anew.
    for (auto& [id, store] : running.stores) {
        if (store) {
            store->save();
        }
    }
    running.stores.clear();
}

}  // namespace velmora
