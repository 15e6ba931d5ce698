# Sourced by the bench scripts, with $dir their build folder.

# Configures $dir optimised, as the program ships, and builds the targets named. Benches started
# side by side build one at a time, since two builds in one folder break each other.
bench_build() {
  mkdir -p "$dir"
  (
    flock 9
    scripts/configure "$dir" -DCMAKE_BUILD_TYPE=Release -DTESMARO_BUILD_TESTS=OFF -DTESMARO_BUILD_BENCH=ON
    cmake --build "$dir" -j"${TESMARO_BENCH_JOBS:-$(nproc)}" --target "$@" >/dev/null
  ) 9>"$dir/bench-build.lock"
}

# bench_cache NAME SOURCE... prints the file where NAME's generated database is kept between runs,
# keyed by its generator's sources and the schema so that a change to either makes it anew, and
# removes NAME's stale ones.
bench_cache() {
  local name=$1 key
  shift
  key=$(cat bench/EstateBenchData.h bench/EstateBenchData.cpp "$@" schema/*.sql | sha256sum | cut -c1-16)
  find "$dir/bench" -maxdepth 1 -name "$name-*.db" ! -name "$name-$key.db" -delete
  echo "$dir/bench/$name-$key.db"
}
