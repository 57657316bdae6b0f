// Writes the settings as the program does, in the configuration folder that XDG_CONFIG_HOME names.
// Without arguments: the six settings over and over, one calculation's batch at a time,
// alternating between two sets of texts, until it is killed. "once": the first set once.
// "keys NAME COUNT": the settings NAME1 to NAMECOUNT, each saved on its own (text "vN"), as a
// window saves a value beside another writer. "batches NAME COUNT ROUNDS": ROUNDS times the
// settings NAME1 to NAMECOUNT in one batch (text "rR-N" in round R), as the window saves its
// recent files. "die-saving": takes the lock of a save and ends without a word, as a killed
// window leaves it.
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "inputs/settings_store.h"
#include "settings/settings_file.h"
#include "support/kill_test_values.h"

namespace {

std::u16string u16(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

void writeKeys(const std::string& name, int count) {
    for (int i = 1; i <= count; ++i) {
        velmora::writeSetting(u16(name + std::to_string(i)), u16("v" + std::to_string(i)));
    }
}

void writeBatches(const std::string& name, int count, int rounds) {
    for (int round = 1; round <= rounds; ++round) {
        const velmora::SettingsBatch batch;
        for (int i = 1; i <= count; ++i) {
            velmora::writeSetting(u16(name + std::to_string(i)),
                                  u16("r" + std::to_string(round) + "-" + std::to_string(i)));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velmora;
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "keys" && argc == 4) {
        writeKeys(argv[2], std::atoi(argv[3]));
        return 0;
    }
    if (mode == "die-saving") {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        const SettingsFileLock lock(std::string(config != nullptr ? config : "") +
                                    "/Bravel/Quadrel.conf");
        std::_Exit(lock.locked() ? 0 : 1);
    }
    if (mode == "batches" && argc == 5) {
        writeBatches(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
        return 0;
    }
    for (unsigned round = 0;; ++round) {
        {
            const SettingsBatch calculation;
            const auto& values = test::kKillTestSets[round % 2];
            for (std::size_t i = 0; i < values.size(); ++i) {
                writeSetting(test::kKillTestNames[i], values[i]);
            }
        }
        if (mode == "once") {
            return 0;
        }
    }
}
