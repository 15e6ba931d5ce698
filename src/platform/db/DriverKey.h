// The pass that Db::handle asks for. Only the database layer's engine code, the tests and the
// benchmarks include this header (tests/app/DatabaseLayerRulesTest holds the other sources to
// that): elsewhere the key is an incomplete type, so no call to the handle compiles.
#pragma once

class DriverKey {
public:
    constexpr DriverKey() = default;
};
