#include "app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace ruvo {

QString shared_data_dir() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/ruvo"));
}

QString user_data_dir() {
    // AppDataLocation is built from the organization and application names;
    // the three programs answer for one folder, so ask under the suite's name
    // and give each program its own names back.
    const QString organization = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("ruvo"));
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);
    return dir.isEmpty() ? QString() : QDir::cleanPath(dir);
}

} // namespace ruvo
