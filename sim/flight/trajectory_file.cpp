#include "trajectory_file.h"

#include "base/items.h"
#include "base/numfmt.h"

namespace ruvo::flight {

namespace {

QString cannot_write_text(const QString& path) {
    // Not an entry error: the flight goes on without its trajectory file.
    return QStringLiteral("噴射軌道ﾃﾞｰﾀを書き込めません。(%1)").arg(path);
}

} // namespace

TrajectoryFile::TrajectoryFile(QString path) : path_(std::move(path)) {}

TrajectoryFile::~TrajectoryFile() {
    close();
}

QByteArray TrajectoryFile::header() {
    return quoted_record({QStringLiteral("時間(0.01s)"), QStringLiteral("位置(Lx)"),
                          QStringLiteral("位置(Ly)"), QStringLiteral("位置(Lz)"), QStringLiteral("動径(r)"),
                          QStringLiteral("高度(Alt)"), QStringLiteral("緯度(Lat)"),
                          QStringLiteral("経度(Lon)"), QStringLiteral("速度(Vx)"), QStringLiteral("速度(Vy)"),
                          QStringLiteral("速度(Vz)"), QStringLiteral("速度(V)"), QStringLiteral("方位角(χ)"),
                          QStringLiteral("仰角(φ)")});
}

QByteArray TrajectoryFile::row(double time, const sim::SimState& s) {
    constexpr std::string_view km = "#####0.000000000", deg = "##0.000", kms = "##0.00000";
    return quoted_record({format_number(time, "000.00"), format_number(s.PosX, km), format_number(s.PosY, km),
                          format_number(s.PosZ, km), format_number(s.OrbitRadius, km),
                          format_number(s.OrbitRadius - s.EarthRadius, km), format_number(s.PointLat, deg),
                          format_number(s.PointLon, deg), format_number(s.VelX, kms),
                          format_number(s.VelY, kms), format_number(s.VelZ, kms), format_number(s.Speed, kms),
                          format_number(s.Azimuth, deg), format_number(s.Elevation, deg)});
}

bool TrajectoryFile::open(Messages& messages) {
    close();
    messages_ = &messages;
    row_count_ = 0;
    data_rows_ = 0;
    failed_ = false;
    file_.setFileName(path_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        failed_ = true;
        messages.show(cannot_write_text(path_), MsgIcon::Information, QStringLiteral("information"));
        return false;
    }
    const QByteArray h = header();
    if (file_.write(h) != h.size() || !file_.flush()) fail();
    return !failed_;
}

void TrajectoryFile::close() {
    if (file_.isOpen()) file_.close();
}

void TrajectoryFile::fail() {
    if (failed_) return;
    failed_ = true;
    file_.close();
    if (messages_)
        messages_->show(cannot_write_text(path_), MsgIcon::Information, QStringLiteral("information"));
}

void TrajectoryFile::write(const QByteArray& bytes) {
    if (failed_ || !file_.isOpen()) return;
    if (file_.write(bytes) != bytes.size()) {
        fail();
        return;
    }
    ++data_rows_;
}

void TrajectoryFile::write_step_row(const sim::SimState& s) {
    if (row_count_ >= kStepRows) return;
    ++row_count_;
    // The time is figured in single precision: the row number / 100.
    const float t = static_cast<float>(row_count_) / 100.0f;
    if (!is_open()) return;
    write(row(static_cast<double>(t), s));
}

void TrajectoryFile::write_tick_row(const sim::SimState& s) {
    if (!is_open()) return;
    write(row(s.FlightTime, s));
    if (is_open() && !file_.flush()) fail();
}

} // namespace ruvo::flight
