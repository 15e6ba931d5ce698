-- The claims' times (when asked, the deadline, the heartbeat, the answer, the handling) were the
-- local time of the workstation or database session that wrote them; they are now in UTC, so that
-- workstations in different time zones judge a deadline alike. The times already written are read
-- in the time zone of the session that upgrades (the workstations' own, as they wrote them) and
-- turned into UTC, so no open claim's deadline moves by the zone's offset. A text that is no such
-- time is left as it is.
SQLITE: UPDATE 外部操作认领 SET
    申请时间 = CASE WHEN LENGTH(申请时间) = 19 THEN COALESCE(strftime('%Y-%m-%d %H:%M:%S', 申请时间, 'utc'), 申请时间) ELSE 申请时间 END,
    截止时间 = CASE WHEN LENGTH(截止时间) = 19 THEN COALESCE(strftime('%Y-%m-%d %H:%M:%S', 截止时间, 'utc'), 截止时间) ELSE 截止时间 END,
    心跳时间 = CASE WHEN LENGTH(心跳时间) = 19 THEN COALESCE(strftime('%Y-%m-%d %H:%M:%S', 心跳时间, 'utc'), 心跳时间) ELSE 心跳时间 END,
    应答时间 = CASE WHEN LENGTH(应答时间) = 19 THEN COALESCE(strftime('%Y-%m-%d %H:%M:%S', 应答时间, 'utc'), 应答时间) ELSE 应答时间 END,
    处理时间 = CASE WHEN LENGTH(处理时间) = 19 THEN COALESCE(strftime('%Y-%m-%d %H:%M:%S', 处理时间, 'utc'), 处理时间) ELSE 处理时间 END;
POSTGRESQL: UPDATE 外部操作认领 SET
    申请时间 = CASE WHEN 申请时间 ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$'
        THEN to_char(CAST(申请时间 AS TIMESTAMP) AT TIME ZONE current_setting('TimeZone') AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS') ELSE 申请时间 END,
    截止时间 = CASE WHEN 截止时间 ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$'
        THEN to_char(CAST(截止时间 AS TIMESTAMP) AT TIME ZONE current_setting('TimeZone') AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS') ELSE 截止时间 END,
    心跳时间 = CASE WHEN 心跳时间 ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$'
        THEN to_char(CAST(心跳时间 AS TIMESTAMP) AT TIME ZONE current_setting('TimeZone') AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS') ELSE 心跳时间 END,
    应答时间 = CASE WHEN 应答时间 ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$'
        THEN to_char(CAST(应答时间 AS TIMESTAMP) AT TIME ZONE current_setting('TimeZone') AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS') ELSE 应答时间 END,
    处理时间 = CASE WHEN 处理时间 ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$'
        THEN to_char(CAST(处理时间 AS TIMESTAMP) AT TIME ZONE current_setting('TimeZone') AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS') ELSE 处理时间 END;
