# Sourced by the bench scripts, with $dir their build folder.

# Configures $dir optimised, as the program ships, and builds the targets named. Benches started
# side by side build one at a time, since two builds in one folder break each other.
bench_build() {
  mkdir -p "$dir"
  (
    flock 9
    scripts/configure "$dir" -DCMAKE_BUILD_TYPE=Release -DTESMARO_BUILD_TESTS=OFF -DTESMARO_BUILD_BENCH=ON
    # Quiet unless it fails: then its errors, or the bench would end without a word.
    cmake --build "$dir" -j"${TESMARO_BENCH_JOBS:-$(nproc)}" --target "$@" >"$dir/bench-build.log" ||
      { tail -n 40 "$dir/bench-build.log" >&2; exit 1; }
  ) 9>"$dir/bench-build.lock"
}

# The key of a kept database: the estate generator, the bench's own generator sources, the schema.
bench_key() {
  cat bench/EstateBenchData.h bench/EstateBenchData.cpp "$@" schema/*.sql | sha256sum | cut -c1-16
}

# bench_cache NAME SOURCE... prints the file where NAME's generated database is kept between runs,
# keyed by its generator's sources and the schema so that a change to either makes it anew, and
# removes NAME's stale ones.
bench_cache() {
  local name=$1 key
  shift
  key=$(bench_key "$@")
  find "$dir/bench" -maxdepth 1 -name "$name-*.db" ! -name "$name-$key.db" -delete
  echo "$dir/bench/$name-$key.db"
}

# bench_kept_cluster NAME SOURCE... prints the folder where NAME's filled PostgreSQL cluster is kept
# between runs, keyed as bench_cache keys, and removes NAME's stale ones.
bench_kept_cluster() {
  local name=$1 key
  shift
  key=$(bench_key "$@")
  find "$dir/bench" -maxdepth 1 -name "$name-*.pg" ! -name "$name-$key.pg" -exec rm -rf {} +
  echo "$dir/bench/$name-$key.pg"
}

# bench_pg_start [KEPT] starts a PostgreSQL server of the bench's own in a new folder, stopped and
# removed on exit, with a database "bench", and sets pg_connection to it. Its JIT is off, so that no
# query's time, on either side, holds the compiling of it; the server's own setting is printed. The
# database is empty, or with KEPT a copy of the cluster kept there (pg_kept=1 then); bench_pg_keep
# KEPT keeps the one the bench filled.
bench_pg_start() {
  local kept=${1:-}
  pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
  pg_work=$(mktemp -d /tmp/tesmaro-bench-pg.XXXXXX)
  pg_as_owner=()
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$pg_work"
    pg_as_owner=(runuser -u postgres --)
  fi
  trap bench_pg_stop EXIT
  pg_kept=0
  if [ -n "$kept" ] && [ -d "$kept" ]; then
    cp -a "$kept" "$pg_work/data"
    pg_kept=1
  else
    "${pg_as_owner[@]}" "$pg_bin/initdb" -D "$pg_work/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
  fi
  pg_port=$((20000 + RANDOM % 20000))
  "${pg_as_owner[@]}" "$pg_bin/pg_ctl" -D "$pg_work/data" -l "$pg_work/log" -w \
    -o "-k $pg_work -p $pg_port -c listen_addresses='' -c max_connections=50 -c jit=off" start >/dev/null
  if [ $pg_kept = 0 ]; then
    "$pg_bin/psql" -q -h "$pg_work" -p "$pg_port" -U postgres -d postgres -c "CREATE DATABASE bench ENCODING 'UTF8' TEMPLATE template0"
  fi
  bench_pg_settings "$pg_bin" "$pg_work" "$pg_port"
  pg_connection="Provider=PostgreSQL;Data Source=$pg_work,$pg_port;User ID=postgres;Initial Catalog=bench"
}

# bench_pg_settings BIN SOCKET_DIR PORT prints the server's version and the settings a bench's
# times depend on, as the running server reports them.
bench_pg_settings() {
  "$1/psql" -Atq -h "$2" -p "$3" -U postgres -d postgres -c \
    "SELECT 'PostgreSQL ' || current_setting('server_version') || ': jit=' || current_setting('jit') || ', fsync=' || current_setting('fsync')"
}

bench_pg_stop() {
  "${pg_as_owner[@]}" "$pg_bin/pg_ctl" -D "$pg_work/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pg_work"
}

# Keeps the cluster of a bench that filled an empty database, shut down cleanly, in KEPT.
bench_pg_keep() {
  [ $pg_kept = 0 ] || return 0
  "${pg_as_owner[@]}" "$pg_bin/pg_ctl" -D "$pg_work/data" -m fast stop >/dev/null
  rm -rf "$1.making"
  cp -a "$pg_work/data" "$1.making"
  mv "$1.making" "$1"
}

# bench_growth WHAT OURS_SMALL OURS_LARGE BARE_SMALL BARE_LARGE SLACK prints how many times longer
# the larger case took than the smaller, ours and the baseline's, both measured in the same run, and
# fails when ours grew by more than SLACK times the baseline's own growth: the machine's moods move
# both sides, a fixed factor would judge the machine.
bench_growth() {
  awk -v what="$1" -v a="$2" -v b="$3" -v ba="$4" -v bb="$5" -v slack="$6" 'BEGIN {
    own = bb / ba
    printf "%s: %.2f times the time, the baseline %.2f times (limit %.2f)\n", what, b / a, own, slack * own
    if (b / a > slack * own) { print "FAIL: " what ": grows faster than the baseline"; exit 1 }
  }'
}
