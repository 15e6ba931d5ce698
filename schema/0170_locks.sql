-- Named counters and locks shared by every workstation (request serials, document numbers, the
-- writers of one table's rows).
CREATE TABLE named_counter (
    name VARCHAR(200) NOT NULL PRIMARY KEY,
    value BIGINT NOT NULL DEFAULT 0
);
