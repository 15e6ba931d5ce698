-- The property summary finds each room's latest nature change not after a date.
CREATE INDEX ix_WYXZ_GG_room_time ON WYXZ_GG (S_ID, GG_GGRQ);
