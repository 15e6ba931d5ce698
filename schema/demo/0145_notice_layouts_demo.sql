-- A notice type whose layout files, shipped beside the program, use every kind of element.
INSERT INTO 通知单类型 (类型名称) VALUES ('水电费通知单');
