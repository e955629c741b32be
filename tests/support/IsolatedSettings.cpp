// Linked into every test of the windows: before main runs, the process's settings and
// recovery copies are sent to a folder of its own, removed when the process ends, so that no test
// reads or writes the user's settings nor another test's.

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdlib>

namespace {

struct IsolatedSettings {
    IsolatedSettings() {
        if (!folder.isValid())
            std::abort();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
        // Recovery copies too.
        qputenv("XDG_STATE_HOME", QFile::encodeName(folder.path() + QStringLiteral("/state")));
    }
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/torvane-test-settings-XXXXXX")};
};

const IsolatedSettings isolatedSettings;

} // namespace
