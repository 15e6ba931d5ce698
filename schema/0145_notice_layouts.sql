-- Notice types: each names the two layout files of its printed notice beside the program.
CREATE TABLE 通知单类型 (
    ID KEY_ID,
    类型名称 VARCHAR(100) NOT NULL UNIQUE
);
