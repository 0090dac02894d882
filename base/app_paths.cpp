#include "app_paths.h"

#include <QCoreApplication>
#include <QDir>

namespace ruvo {

QString shared_data_dir() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/ruvo"));
}

} // namespace ruvo
