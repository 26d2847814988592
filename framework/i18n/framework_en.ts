<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>vorta::TCF_Login</name>
    <message>
        <location filename="../C_Login.cpp" line="81" />
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Type the user name and password</translation>
    </message>
    <message>
        <location filename="../C_Login.cpp" line="82" />
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <location filename="../C_Login.cpp" line="83" />
        <source>Senha</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>vorta::TCF_MensagensPesagemDesossa</name>
    <message>
        <location filename="../C_MensagensPesagemDesossa.cpp" line="49" />
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../C_MensagensPesagemDesossa.cpp" line="50" />
        <source>&amp;Continuar</source>
        <translation>&amp;Continue</translation>
    </message>
    <message>
        <location filename="../C_MensagensPesagemDesossa.cpp" line="51" />
        <source>Liberação para Aceitar o Peso</source>
        <translation>Release to accept the weight</translation>
    </message>
    <message>
        <location filename="../C_MensagensPesagemDesossa.cpp" line="52" />
        <source>Cancela&amp;r</source>
        <translation>Cance&amp;l</translation>
    </message>
    <message>
        <location filename="../C_MensagensPesagemDesossa.cpp" line="53" />
        <source>Fecha a Janela</source>
        <translation>Closes the window</translation>
    </message>
</context>
<context>
    <name>vorta::TDBEdit</name>
    <message>
        <location filename="../DBControles.cpp" line="26" />
        <source>'%1' não é um valor numérico válido</source>
        <translation>'%1' is not a valid number</translation>
    </message>
    <message>
        <location filename="../DBControles.cpp" line="33" />
        <source>'%1' não é um número inteiro válido</source>
        <translation>'%1' is not a valid whole number</translation>
    </message>
    <message>
        <location filename="../DBControles.cpp" line="39" />
        <location filename="../DBControles.cpp" line="47" />
        <source>'%1' não é uma data válida</source>
        <translation>'%1' is not a valid date</translation>
    </message>
</context>
<context>
    <name>vorta::TDBGrid</name>
    <message>
        <location filename="../DBControles.cpp" line="186" />
        <source>Ordenar</source>
        <translation>Sort</translation>
    </message>
    <message>
        <location filename="../DBControles.cpp" line="187" />
        <source>Grave ou cancele as alterações antes de ordenar.</source>
        <translation>Save or cancel the changes before sorting.</translation>
    </message>
</context>
<context>
    <name>vorta::TF_Consult_Form5</name>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="61" />
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="62" />
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="63" />
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="64" />
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show the details of the selected item</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="65" />
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="66" />
        <source>Imprimir os dados da consulta</source>
        <translation>Print the data of the query</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="67" />
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <location filename="../C_Consult_Form5.cpp" line="68" />
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the chart of the query</translation>
    </message>
</context>
<context>
    <name>vorta::TF_DetailGrid5</name>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="239" />
        <location filename="../C_DetailGrid5.cpp" line="390" />
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="239" />
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="390" />
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="485" />
        <location filename="../C_DetailGrid5.cpp" line="491" />
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="486" />
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="487" />
        <location filename="../C_DetailGrid5.cpp" line="492" />
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="488" />
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="489" />
        <location filename="../C_DetailGrid5.cpp" line="493" />
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="490" />
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="494" />
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="495" />
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <location filename="../C_DetailGrid5.cpp" line="496" />
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>vorta::TF_Global_Form5</name>
    <message>
        <location filename="../C_Global_Form5.cpp" line="53" />
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a title&gt;</translation>
    </message>
</context>
<context>
    <name>vorta::TF_ImpressaoEtiquetasMensagem</name>
    <message>
        <location filename="../U_ImpressaoEtiquetasMensagem.cpp" line="101" />
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location filename="../U_ImpressaoEtiquetasMensagem.cpp" line="102" />
        <location filename="../U_ImpressaoEtiquetasMensagem.cpp" line="104" />
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <location filename="../U_ImpressaoEtiquetasMensagem.cpp" line="103" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>vorta::TF_LoginLiberacaoPesagemDesossa</name>
    <message>
        <location filename="../U_LoginLiberacaoPesagemDesossa.cpp" line="88" />
        <source>Login para Liberação</source>
        <translation>Login for release</translation>
    </message>
</context>
<context>
    <name>vorta::TF_Mensagem</name>
    <message>
        <location filename="../U_Mensagem.cpp" line="144" />
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../U_Mensagem.cpp" line="145" />
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location filename="../U_Mensagem.cpp" line="146" />
        <location filename="../U_Mensagem.cpp" line="148" />
        <source>&amp;Ok &lt;F5&gt;</source>
        <translation>&amp;Ok &lt;F5&gt;</translation>
    </message>
    <message>
        <location filename="../U_Mensagem.cpp" line="147" />
        <location filename="../U_Mensagem.cpp" line="149" />
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>vorta::TF_MensagemPadrao</name>
    <message>
        <location filename="../U_MensagemPadrao.cpp" line="82" />
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../U_MensagemPadrao.cpp" line="83" />
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <location filename="../U_MensagemPadrao.cpp" line="84" />
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <location filename="../U_MensagemPadrao.cpp" line="85" />
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>vorta::TF_PesquisaGlobal5</name>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="267" />
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="268" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="269" />
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="270" />
        <location filename="../C_PesquisaGlobal5.cpp" line="275" />
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="271" />
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="272" />
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="273" />
        <source>Mi&amp;núsculas</source>
        <translation>Lo&amp;wer case</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="274" />
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="276" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="277" />
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="278" />
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="279" />
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="279" />
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <location filename="../C_PesquisaGlobal5.cpp" line="279" />
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
</context>
<context>
    <name>vorta::TF_Single_Form5</name>
    <message>
        <location filename="../C_Form5.cpp" line="65" />
        <location filename="../C_Form5.cpp" line="67" />
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../C_Form5.cpp" line="66" />
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>vorta::TF_VerificaSenha</name>
    <message>
        <location filename="../U_VerificaSenha.cpp" line="110" />
        <source>Senha e usuário não combinam !</source>
        <translation>Password and user do not match !</translation>
    </message>
    <message>
        <location filename="../U_VerificaSenha.cpp" line="130" />
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <location filename="../U_VerificaSenha.cpp" line="131" />
        <source>Digite o nome do usuário e a senha</source>
        <translation>Type the user name and the password</translation>
    </message>
    <message>
        <location filename="../U_VerificaSenha.cpp" line="132" />
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <location filename="../U_VerificaSenha.cpp" line="133" />
        <source>Senha</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>vorta::TFilter5</name>
    <message>
        <location filename="../C_Filter5.cpp" line="76" />
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../C_Filter5.cpp" line="77" />
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
</TS>