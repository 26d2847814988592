-- Reference rows every installation has.
INSERT INTO vorta.config_vorta (versao_controle_estoque, utiliza_rendimento, arquivo_balanca_desossa, cso)
VALUES (2, 0, NULL, NULL);

INSERT INTO vorta.erro_conhecido (padrao, mensagem) VALUES
 ('could not connect to server', 'Não foi possível conectar ao banco de dados. Verifique a rede e tente novamente.'),
 ('server closed the connection unexpectedly', 'A conexão com o banco de dados foi perdida. Feche a tela e entre novamente.'),
 ('no connection to the server', 'A conexão com o banco de dados foi perdida. Feche a tela e entre novamente.'),
 ('violates unique constraint', 'Registro já existe. Verifique os dados digitados.'),
 ('violates foreign key constraint', 'Registro relacionado a outras informações: a operação não é permitida.'),
 ('violates not-null constraint', 'Um campo obrigatório não foi preenchido.'),
 ('violates check constraint', 'Um valor informado não é permitido.'),
 ('deadlock detected', 'O registro está em uso por outro terminal. Tente novamente.'),
 ('could not obtain lock', 'O registro está em uso por outro terminal. Tente novamente.'),
 ('permission denied', 'Usuário sem permissão para esta operação.'),
 ('password authentication failed', 'Usuário ou senha inválidos.'),
 ('invalid input syntax', 'Valor digitado inválido.'),
 ('value too long', 'Texto maior que o permitido para o campo.'),
 ('numeric field overflow', 'Número maior que o permitido para o campo.');
