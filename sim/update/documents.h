#pragma once
// The documents behind help and explan, and the version box.
//
// The documents are the manual, the four explanations and the teacher's
// guide shipped with the program (built from docs/ into share/ruvo/docs). Where they are opened
// from is the document base: the environment variable RUVO_DOCUMENT_BASE (a
// folder, a file URL or an http(s) URL) when set, else the shipped folder.
#include "base/ports.h"

#include <QStringList>

namespace ruvo::update {

// The document base, ending in "/": RUVO_DOCUMENT_BASE, else
// shared_data_dir() + "/docs/". Needs a QCoreApplication for the default.
QString document_base();

// The address of the document at `path` (e.g. "manual/ruvosat.pdf") under
// `base`: a web address for an http(s) base, else a local file path (a file
// URL is turned into its path).
QString document_address(const QString& base, const QString& path);
bool is_web_address(const QString& address);

// help: the user's manual.
QStringList help_addresses(const QString& base = document_base());
// explan: the four explanatory documents, in the order they are opened:
// R_range, orbit2, orbit, rocket.
QStringList explan_addresses(const QString& base = document_base());
// The teacher's guide (指導の手引き), offered on the help button's menu
// beside the manual.
QStringList guide_addresses(const QString& base = document_base());

enum class OpenResult {
    Opened,     // a viewer shows it (or the desktop took the web address)
    Missing,    // no file at the address
    Unreadable, // a file, but not one that could be read, or no handler for the address
};

// Opens a document address: a local file in the program's own viewer, a web
// address through the desktop.
class DocumentOpener {
  public:
    virtual ~DocumentOpener() = default;
    virtual OpenResult open(const QString& address) = 0;
};

// Opens each address in turn. One that could not be opened is named in an
// information box ("文書が見つかりません。" or "文書を開けませんでした。"
// over the address), and the others are still opened.
void open_documents(const QStringList& addresses, DocumentOpener& opener, Messages& msg);

// The version box: "Ruvo SAT (衛星軌道ｼﾐｭﾚｰｼｮﾝ) 2.80" and two notice lines,
// joined by CR LF.
QString version_text();
void show_version(Messages& msg);

} // namespace ruvo::update
