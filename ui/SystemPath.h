#pragma once

#include <QDir>
#include <QString>

// A file name as the system resolves it, made absolute from `base`: its folder through
// links and dots the way the kernel walks it (so `link/../x.cir` is beside where the link
// leads, not beside the link), the last name kept as given so that a link to a circuit
// stays the name the window shows. Folders that do not exist are tidied as text.
QString systemPath(const QString& name, const QDir& base = QDir::current());
