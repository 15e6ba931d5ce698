// The program's own window icon, drawn at the sizes window frames and task bars ask for.
#pragma once
#include <QIcon>

QIcon ProgramIcon();
