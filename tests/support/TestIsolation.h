// What makes the tests of one process as separate as tests in processes of their own: each starts
// with folders and settings files of its own and with the run-wide values and windows of a program
// just started.
#pragma once
#include <gtest/gtest.h>

void InstallTestIsolation(::testing::TestEventListeners& listeners);
