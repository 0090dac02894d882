/*
 * Draws a named chart of the recorded runs to a file: the name becomes a chart kind, and
 * record::write_chart draws it over the world map that find_world_map looks up in the shared data
 * folder, then the current folder.
 */
#include "chart_file_writer.h"

#include "base/app_paths.h"
#include "sim/record/ui/run_charts.h"

#include <QDir>
#include <QFileInfo>

namespace ruvo::cli {

QImage find_world_map() {
    const QString name = QStringLiteral("worldmap.png");
    for (const QString& dir : {shared_data_dir(), QDir::currentPath()}) {
        const QString path = QDir(dir).filePath(name);
        if (!QFileInfo(path).isFile()) continue;
        QImage map(path);
        // A file there that does not load as an image is passed over for the next folder.
        if (!map.isNull()) return map;
    }
    return {};
}

bool ChartFileWriter::write(const QString& chart, const std::vector<record::RunRecord>& runs, QSize size,
                            const QString& path, QString& why) {
    const std::optional<record::ChartKind> kind = record::chart_kind(chart);
    if (!kind) {
        why = QStringLiteral("不明なグラフです: ") + chart;
        return false;
    }
    return record::write_chart(*kind, runs, map_, size, path, why);
}

QSize ChartFileWriter::minimum_size(const QString& chart) const {
    const std::optional<record::ChartKind> kind = record::chart_kind(chart);
    // An unknown chart name gets 1 by 1, and write refuses that name in any case.
    return kind ? record::chart_minimum_size(*kind) : QSize(1, 1);
}

} // namespace ruvo::cli
