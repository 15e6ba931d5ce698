// Files the program writes under a name it did not choose itself (an attachment's stored name, a
// document number, a type name, an office's name) and the folders that hold them. They carry
// payers' names and addresses: readable by their owner only, and never written through a link
// someone planted at the name.
#pragma once
#include <QByteArray>
#include <QString>

// How far a private file is written when the writer returns.
enum class PrivateWrite {
    Cached,   // handed to the system: a crash of the machine may still lose it
    Synced,   // on the disk: the file and its folder's entry of it flushed (a note of money taken)
};

// Makes the folder and its missing parents and narrows the folder itself to its owner (0700).
// False with the reason in error when it cannot.
bool MakePrivateFolder(const QString& path, QString* error = nullptr);

// Removes whatever entry has the name (a link goes, its target stays as it is), then creates the
// file exclusively without following links, owner-only (0600), and writes the bytes. A link planted
// again in between makes it fail rather than write elsewhere. False with the reason in error.
bool WritePrivateFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                      PrivateWrite how = PrivateWrite::Cached);

// As WritePrivateFile, written under a partial name of its own beside it (ending ".part") and
// renamed into place, so that a reader (another program polling a folder, the next start) never
// sees half a file.
bool ReplacePrivateFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                        PrivateWrite how = PrivateWrite::Cached);

// Flushes the folder's entries to disk (a file made, renamed or removed in it); the folder is
// opened without following a link at its name. False when it cannot.
bool SyncFolder(const QString& folder);
