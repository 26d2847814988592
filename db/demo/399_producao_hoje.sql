-- The freshly loaded demo starts on the server's today.
SELECT vorta.demo_ajustar_datas();
