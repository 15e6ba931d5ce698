// Installs the output screens where lower areas reach them.
#pragma once

void RegisterOutputScreens();
