-- The demo household's monthly receivables for January and February, each made in its own month.
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_DX, GYD, 收款人ID, Updatedate)
    SELECT 业主表.ZH_ID, WYDJ.DH, '202601', WYDJ.JE, 室表.房屋性质, '壹佰壹拾圆陆角', 楼表.管理处, '1002', '2026-01-05 09:10:00'
    FROM 业主表 INNER JOIN WYDJ ON 业主表.ZH_ID = WYDJ.ZH_ID INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID
    INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID
    WHERE 业主表.姓名 = '陈建国' AND WYDJ.DH = '001' AND WYDJ.Histroy = 0;
INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE, FWXZ_DH, ZJ_DX, GYD, 收款人ID, Updatedate)
    SELECT 业主表.ZH_ID, WYDJ.DH, '202602', WYDJ.JE, 室表.房屋性质, '壹佰壹拾圆陆角', 楼表.管理处, '1002', '2026-02-03 09:05:00'
    FROM 业主表 INNER JOIN WYDJ ON 业主表.ZH_ID = WYDJ.ZH_ID INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID
    INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID
    WHERE 业主表.姓名 = '陈建国' AND WYDJ.DH = '001' AND WYDJ.Histroy = 0;
