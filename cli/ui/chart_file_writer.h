#pragma once
// ruvo plot's drawing: the 実験記録 window's Qt Charts written to a PNG or an
// SVG, over the world map shipped with the programs. Needs a QApplication
// (the offscreen platform will do, as `ruvo` starts it for plot).
#include "cli/cli_io.h"

#include <QImage>

namespace ruvo::cli {

// Where the world map is looked for: the shipped data (share/ruvo beside the
// program's bin folder), then the current folder. A null image when neither
// holds one: the ground tracks are then drawn on a plain background.
QImage find_world_map();

class ChartFileWriter : public ChartWriter {
  public:
    // `map`: the world map under the ground tracks (null: none).
    explicit ChartFileWriter(QImage map) : map_(std::move(map)) {}
    bool write(const QString& chart, const std::vector<record::RunRecord>& runs, QSize size,
               const QString& path, QString& why) override;
    QSize minimum_size(const QString& chart) const override;

  private:
    QImage map_;
};

} // namespace ruvo::cli
