-- The reports' amounts as whole ten-thousandths (platform/db/AmountRawFunction.h): on PostgreSQL a
-- function of the schema, on SQLite one of each connection. NaN fails the statement with the
-- column named, where the cast would say only that NaN does not fit; one comparison a row, which
-- the planner inlines. Parallel safe: otherwise a report's sums lose the planner's parallel scans.
POSTGRESQL: CREATE OR REPLACE FUNCTION amount_raw(v NUMERIC, what TEXT) RETURNS BIGINT LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
SELECT CASE WHEN v = 'NaN' THEN CAST(what || ' 的值“' || CAST(v AS TEXT) || '”不是金额' AS BIGINT)
ELSE CAST(ROUND(v * 10000) AS BIGINT) END
$$
