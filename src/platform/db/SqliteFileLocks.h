// SQLite's locks on Linux as open-file-description locks, so that no foreign close of the database
// file in this process (a file dialog sniffing the folder) can drop them.
#pragma once

// Installs the lock system calls into SQLite's unix VFS; once, before the first file is opened.
// Does nothing where the platform has no such locks.
void InstallSqliteFileLocks();
